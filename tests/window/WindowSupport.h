#pragma once
// Two runs of the game to compare: each in a child process of its own (the game's state
// lives for the process), handing back text (a scene dump) through a temp file.
#include <functional>
#include <string>

#include "engine/Types.h"

namespace window_test {

/// A window of the game: its size and safe-area insets, in points.
struct Window {
    int width = 768;
    int height = 1024;
    ge::Insets insets;
};

/// Runs `play` in a forked child and returns what it answered; `ok` is false when the child
/// failed (it answers "" for a failure of its own).
std::string inChild(const std::function<std::string()>& play, bool& ok);

/// Puts the game in `window` while it runs (the engine's window change).
void turnTo(const Window& window);

/// The differences between two scene dumps, one line each (at most `limit`): node names,
/// types, visibility, opacity and pictures must match exactly, positions and boxes within
/// `tolerance` points. Empty when they agree.
std::string dumpDifferences(const std::string& expected, const std::string& actual,
                            float tolerance = 0.05f, int limit = 12);

}  // namespace window_test
