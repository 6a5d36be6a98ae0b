#pragma once
// A headless stage for the beauty screens: a running scene with the effect layer, pictures
// written on demand into a scratch search path, virtual time and touches.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/RenderView.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "game/app/LayerWiring.h"
#include "game/shell/ButtonLayer.h"
#include "game/shell/EffectLayer.h"

namespace beauty_test {

constexpr float kFrame = 1.f / 60.f;

class BeautyStage : public ::testing::Test {
  protected:
    void SetUp() override {
        ge::Director* director = ge::Director::getInstance();
        director->reset();
        if (!director->getRenderView())
            director->setRenderView(ge::RenderView::createHeadless(768, 1024));
        scratch_ =
            std::filesystem::temp_directory_path() / ("vg_beauty_" + std::to_string(::getpid()));
        std::filesystem::create_directories(scratch_);
        ge::FileUtils::getInstance()->setResourceRoot(scratch_.string());
        ge::FileUtils::getInstance()->purgeCachedEntries();
        // The top bar needs its button pictures to exist.
        for (const char* button : {"set_on", "set_off", "home", "music_on", "music_off", "next",
                                   "save", "common", "map"})
            picture(std::string("mainbtn_") + button + ".png", 60, 60);
        picture("head_click1.png", 30, 30);
        picture("head_click2.png", 30, 30);
        scene = ge::Scene::create();
        director->runWithScene(scene);
        scene->addChild(vg::EffectLayer::getInstance());
        vg::wireLayers();  // what start-up does before it builds the layers
        scene->addChild(vg::ButtonLayer::getInstance());
    }

    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(scratch_, ignored);
    }

    void run(float seconds) {
        int frames = static_cast<int>(seconds / kFrame + 0.5f);
        for (int i = 0; i < frames; ++i) ge::Director::getInstance()->mainLoop(kFrame);
    }

    /// Writes a w x h picture of one colour under the scratch path (once per name).
    void picture(const std::string& name, int w = 40, int h = 40,
                 ge::Color4B colour = ge::Color4B(200, 120, 160, 255)) {
        std::filesystem::path file = scratch_ / name;
        if (std::filesystem::exists(file)) return;
        std::filesystem::create_directories(file.parent_path());
        ge::Image* image = ge::create<ge::Image>();
        std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * 4);
        for (size_t i = 0; i < pixels.size(); i += 4) {
            pixels[i] = colour.r;
            pixels[i + 1] = colour.g;
            pixels[i + 2] = colour.b;
            pixels[i + 3] = colour.a;
        }
        image->initWithRawData(pixels.data(), w, h);
        image->saveToPNG(file.string());
    }

    /// A sprite of `size` (no picture) named `name`, centred at (x, y) in `parent`.
    static ge::Sprite* box(ge::Node* parent, const std::string& name, float x, float y,
                           float size = 80, int tag = -1) {
        ge::Sprite* sprite = ge::Sprite::create();
        sprite->setContentSize(ge::Size(size, size));
        sprite->setName(name);
        sprite->setTag(tag);
        sprite->setPosition(x, y);
        parent->addChild(sprite);
        return sprite;
    }

    void writeFile(const std::string& name, const std::string& text) {
        FILE* file = std::fopen((scratch_ / name).string().c_str(), "w");
        if (!file) return;
        std::fputs(text.c_str(), file);
        std::fclose(file);
    }

    /// A small endless emitter of `name` with a one-pixel particle picture.
    void writeParticle(const std::string& name) {
        picture("dot.png", 2, 2);
        writeFile(name,
                  "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>"
                  "<key>texture</key><string>dot.png</string>"
                  "<key>maxParticles</key><integer>4</integer>"
                  "<key>duration</key><real>-1</real>"
                  "<key>life</key><real>1</real></dict></plist>");
    }

    void touchDown(const ge::Vec2& at) { events()->dispatchTouchBegan(1, at); }
    void touchMove(const ge::Vec2& at) { events()->dispatchTouchMoved(1, at); }
    void touchUp(const ge::Vec2& at) { events()->dispatchTouchEnded(1, at); }
    void tap(const ge::Vec2& at) {
        touchDown(at);
        touchUp(at);
    }

    static ge::EventDispatcher* events() {
        return ge::Director::getInstance()->getEventDispatcher();
    }
    std::string scratchPath() const { return scratch_.string(); }

    ge::Scene* scene = nullptr;

  private:
    std::filesystem::path scratch_;
};

}  // namespace beauty_test
