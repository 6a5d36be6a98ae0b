/*
 * Starts the game on the engine's director, and halts or resumes frames and sound as the app
 * leaves or returns to the front. A launch needs a render view first, then GameMain's scene, then
 * the first screen.
 */
#include "game/app/GameApp.h"

#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/RenderView.h"
#include "game/app/GameMain.h"
#include "game/shell/ScreenManager.h"

namespace vg {

void GameApp::onLaunch() {
    ge::Director* director = ge::Director::getInstance();
    // Hosts normally install their own view; this keeps a bare start working.
    if (!director->getRenderView()) {
        ge::RenderView* view = ge::RenderView::createWindowed("My Game", 768, 1024, true);
        // Without a window, a headless view of the same size takes its place.
        if (!view) view = ge::RenderView::createHeadless(768, 1024);
        director->setRenderView(view);
    }
    director->setDisplayStats(false);
    director->setAnimationInterval(1.f / 60.f);
    GameMain gameMain;
    gameMain.onRun();
    ScreenManager::getInstance()->changeScene(SCENE_LOGO, false);
}

void GameApp::onBackground() {
    ge::Director::getInstance()->stopAnimation();
    ge::Audio::getInstance()->pauseAll();
}

void GameApp::onForeground() {
    ge::Audio::getInstance()->resumeAll();
    ge::Director::getInstance()->startAnimation();
}

}  // namespace vg
