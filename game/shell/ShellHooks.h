#pragma once
// What the shell asks of the layers above it. The shell cannot include those layers, so
// start-up (game/app) fills these in at each launch; an empty one is skipped like a failed
// creation.
#include <functional>

#include "engine/Node.h"
#include "game/state/SceneIds.h"

namespace vg {

struct ShellHooks {
    /// The view a screen number builds (the screen table).
    std::function<ge::Node*(CURRENTSCENE)> makeScreen;
    /// Runs as a screen is left, before the next one is chosen (saves the made-up face).
    std::function<void(CURRENTSCENE)> leaveScreen;
    /// The top bar's corner cross-promotion button.
    std::function<ge::Node*()> makeCornerButton;
    /// The popup the top bar's save button opens.
    std::function<ge::Node*()> makeSavePopup;
    /// The popup the back key opens.
    std::function<ge::Node*()> makeExitPopup;
    /// Runs when a changed language is taken up on a screen switch.
    std::function<void()> languageChanged;

    static ShellHooks& get();
};

}  // namespace vg
