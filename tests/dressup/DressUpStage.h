#pragma once
// A headless stage for the dress-up tests: the engine on a software surface (768 x 1024 unless
// told otherwise), the resources built for the tests, the four game layers in one running
// scene, a recording host, and helpers to advance time and tap.
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/RenderView.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "game/app/LayerWiring.h"
#include "game/platform/HostBridge.h"
#include "game/shell/ButtonLayer.h"
#include "game/shell/EffectLayer.h"
#include "game/shell/MainLayer.h"
#include "game/shell/UiLayer.h"

/// Records every host call; answers "getSDPictures" with `picturePath` when it offers it.
class DressUpHost : public vg::HostBridge {
  public:
    struct CALL {
        std::string method;
        unsigned frame;
    };
    vg::HostResult callStatic(const std::string&, const std::string& method, const std::string&,
                              const std::vector<vg::HostValue>&) override {
        calls.push_back({method, ge::Director::getInstance()->getTotalFrames()});
        if (method == "getSDPictures") return {offersPath, vg::HostValue(picturePath)};
        return {true, vg::HostValue()};
    }
    std::vector<std::string> methods(const std::string& only = "") const {
        std::vector<std::string> out;
        for (const CALL& call : calls)
            if (only.empty() || call.method == only) out.push_back(call.method);
        return out;
    }
    std::vector<CALL> calls;
    std::string picturePath;
    bool offersPath = true;
};

class DressUpStage {
  public:
    explicit DressUpStage(int width = 768, int height = 1024) {
        auto director = ge::Director::getInstance();
        director->setRenderView(ge::RenderView::createHeadless(width, height));
        auto files = ge::FileUtils::getInstance();
        files->setResourceRoot(resourceRoot());
        for (const char* path : {"common", "sound", "particle"}) files->addSearchPath(path);
        vg::setHostBridge(&host);
        vg::wireLayers();  // what start-up does before it builds the layers
        scene = ge::Scene::create();
        director->runWithScene(scene);
        scene->addChild(vg::MainLayer::getInstance());
        scene->addChild(vg::ButtonLayer::getInstance());
        scene->addChild(vg::UiLayer::getInstance());
        scene->addChild(vg::EffectLayer::getInstance());
        wait(0.5f);  // the top bar folds its settings in and stops taking touches
    }
    ~DressUpStage() { vg::setHostBridge(nullptr); }

    /// $VG_RES_DIR, else the build's resource tree beside the tests' working folder.
    static std::string resourceRoot() {
        const char* res = std::getenv("VG_RES_DIR");
        return res && *res ? res : "../res";
    }

    /// Advances virtual time in 1/60 s frames.
    void wait(float seconds) {
        for (int i = 0; i < int(seconds * 60.f + 0.5f); ++i) step();
    }
    void step() { ge::Director::getInstance()->mainLoop(1.f / 60.f); }
    void tap(const ge::Vec2& at) { drag(at, at); }
    void drag(const ge::Vec2& from, const ge::Vec2& to) {
        auto events = ge::Director::getInstance()->getEventDispatcher();
        events->dispatchTouchBegan(1, from);
        if (from != to) events->dispatchTouchMoved(1, to);
        events->dispatchTouchEnded(1, to);
        step();
    }
    /// The centre of a node in world points.
    static ge::Vec2 centreOf(ge::Node* node) {
        ge::Size size = node->getContentSize();
        return node->convertToWorldSpace(ge::Vec2(size.width * 0.5f, size.height * 0.5f));
    }
    /// A sprite of one flat colour.
    static ge::Sprite* flatSprite(int w, int h, uint8_t r, uint8_t g, uint8_t b) {
        std::vector<uint8_t> rgba(size_t(w) * h * 4);
        for (size_t i = 0; i < rgba.size(); i += 4) {
            rgba[i] = r;
            rgba[i + 1] = g;
            rgba[i + 2] = b;
            rgba[i + 3] = 255;
        }
        auto texture = ge::Texture2D::create();
        texture->initWithData(rgba.data(), w, h);
        return ge::Sprite::createWithTexture(texture);
    }
    /// Puts a view on MainLayer as the current screen.
    template <class View>
    View* show(View* view) {
        vg::MainLayer::getInstance()->addUINode(view);
        step();
        return view;
    }
    /// Writes the current frame to the build's screenshot folder (for a look).
    static void screenshot(const std::string& name) {
        auto director = ge::Director::getInstance();
        director->drawScene();
        if (ge::Image* frame = director->getRenderView()->captureFrame()) {
            frame->saveToPNG("dressup_" + name + ".png");
            frame->release();
        }
    }

    DressUpHost host;
    ge::Scene* scene = nullptr;
};
