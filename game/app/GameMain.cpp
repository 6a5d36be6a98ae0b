/*
 * Builds the scene that the whole game runs in. It wires the hooks and search paths, starts an
 * empty scene, reads the stored settings, starts the two HTTP calls, and then adds the four layers
 * and two hidden banner sprites. The sprites take their place from callbacks that read the visible
 * size and SDKManager's banner height.
 */
#include "game/app/GameMain.h"

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "game/app/LayerWiring.h"
#include "game/platform/SDKManager.h"
#include "game/service/LumoAppManager.h"
#include "game/service/LumoCheckManager.h"
#include "game/shell/ButtonLayer.h"
#include "game/shell/EffectLayer.h"
#include "game/shell/MainLayer.h"
#include "game/shell/UiLayer.h"
#include "game/state/LocalManager.h"

namespace vg {

void GameMain::onRun() {
    // Comes first because the layers and screens call upward through the hooks filled in here.
    wireLayers();
    ge::FileUtils* files = ge::FileUtils::getInstance();
    for (const char* path : {"common", "sound", "particle"}) files->addSearchPath(path);
    ge::Scene* scene = ge::Scene::create();
    // Has to precede addBannerSprites, which gets the scene back from the director as the running
    // one.
    ge::Director::getInstance()->runWithScene(scene);
    LocalManager::getInstance()->onReadLocal();
    LumoAppManager::getInstance()->onLoadAppHttp();
    LumoCheckManager::getInstance()->onCheckHttp();
    scene->addChild(MainLayer::getInstance());
    scene->addChild(ButtonLayer::getInstance());
    scene->addChild(UiLayer::getInstance());
    scene->addChild(EffectLayer::getInstance());
    addBannerSprites();
    SDKManager::setBannerY();
    // A new window may move the notch under which the banner sits.
    ge::Director::getInstance()->setWindowChangeHook("banner", [] { SDKManager::setBannerY(); });
}

void GameMain::addBannerSprites() {
    ge::Scene* scene = ge::Director::getInstance()->getRunningScene();
    // "hei.png" is 10 x 10 black pixels: a tenth of the wanted size in each direction.
    if (ge::Sprite* strip = ge::Sprite::create("hei.png")) {
        strip->setAnchorPoint(ge::Vec2(0.5f, 1.f));
        strip->setName("banner_bg");
        strip->setWindowFit([](ge::Node* self) {
            ge::Size win = ge::Director::getInstance()->getVisibleSize();
            self->setPosition(win.width * 0.5f, win.height);
            // At a window width of 768 the x scale is 76.8, and 10 pixels times 76.8 fill the 768.
            // A banner 100 high gives a y scale of 10.
            self->setScale(win.width * 0.1f, SDKManager::getBannerHeight() * 0.1f);
        });
        scene->addChild(strip);
        strip->setVisible(false);
    }
    if (ge::Sprite* placeholder = ge::Sprite::create("ads.png")) {
        placeholder->setAnchorPoint(ge::Vec2(0.5f, 0.f));
        placeholder->setName("__ads");
        placeholder->setWindowFit([](ge::Node* self) {
            ge::Size win = ge::Director::getInstance()->getVisibleSize();
            // The anchor is the bottom middle, so the picture's lower edge sits level with the
            // strip's: 1024 - 100 = 924 for a banner 100 high.
            self->setPosition(win.width * 0.5f, win.height - SDKManager::getBannerHeight());
        });
        scene->addChild(placeholder);
        placeholder->setVisible(false);
    }
}

}  // namespace vg
