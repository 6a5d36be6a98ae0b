/*
 * Shows a logo fitted to the window, then moves on to the title screen.
 */
#include "game/shell/LogoView.h"

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Sprite.h"
#include "game/shell/ScreenFit.h"
#include "game/shell/ScreenManager.h"

namespace vg {

void LogoView::onRun() {
    if (ge::Sprite* logo = ge::Sprite::create("loader/logo.png")) {
        logo->setWindowFit(ScreenFit::coverWindow);
        addChild(logo);
    }
    // The timer runs on the view, not on the logo, so a missing picture still leads to the title.
    runAction(ge::Sequence::create({ge::DelayTime::create(0.5f), ge::CallFunc::create([] {
                                        ScreenManager::getInstance()->changeScene(SCENE_HOME, true);
                                    })}));
}

}  // namespace vg
