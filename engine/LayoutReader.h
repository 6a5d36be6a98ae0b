#pragma once
// Loads studio layouts (.csb JSON, see FORMATS.md) into node trees, and their timelines
// into actions. Parsed files are cached until the director purges caches.
#include <string>

#include "engine/Action.h"

namespace ge {

class Node;

/// A layout's timeline as an action. It finds its tracks' nodes by name in the tree it runs
/// on, so it works on any tree loaded from the same file.
class TimelineAction : public Action {
public:
    /// Restarts from `frame`; when `loop` is true it never finishes.
    void gotoFrameAndPlay(int frame, bool loop);
    int getCurrentFrame() const;
    int getFrameCount() const;
    float getFrameRate() const;
    bool isLooping() const;
};

class LayoutReader {
public:
    /// The node tree of a layout file (autoreleased). Null, with a logged warning, when the
    /// file is missing or malformed. Missing pictures inside are skipped (empty sprites).
    static Node* createNode(const std::string& file);
    /// The file's timeline (autoreleased, tag 1101, ready at frame 0, not looping). Null when
    /// the file is missing, malformed or has no timeline.
    static TimelineAction* createTimeline(const std::string& file);
    static void purgeCache();
};

}  // namespace ge
