// The windowed host on a real display (Xvfb in CI): real SDL mouse events become game
// touches and the drawn frame can be read back.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Image.h"
#include "engine/Layer.h"
#include "engine/RenderView.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/Touch.h"
#include "host/common/HostOverlay.h"
#include "host/common/InProcessBridge.h"
#include "host/desktop/WindowLoop.h"

using namespace vg;

namespace {

// Queues one left-button event as if the display had sent it. SDL_Event is a union, so just the
// member that belongs to the type is filled in. A motion carries the held-button mask, which makes
// it a drag and not a hover.
void pushMouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
        e.motion.state = SDL_BUTTON_LMASK;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    }
    SDL_PushEvent(&e);
}

}  // namespace

TEST(HostWindow, MouseBecomesTouchesTheFrameReadsBackAndAResizedWindowRefits) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
    ge::RenderView* view = ge::RenderView::createWindowed("Vanity Glow Parlor", 200, 300, true);
    ASSERT_NE(view, nullptr) << SDL_GetError();
    ge::Director* director = ge::Director::getInstance();
    director->setRenderView(view);
    ge::Scene* scene = ge::Scene::create();
    director->runWithScene(scene);

    // A green square covering the lower half of the window.
    ge::Image* image = ge::Image::create();
    ASSERT_TRUE(image->initEmpty(200, 150));
    for (size_t i = 0; i < image->getDataLen(); i += 4) {
        image->getData()[i + 1] = 255;
        image->getData()[i + 3] = 255;
    }
    ge::Sprite* square = ge::Sprite::create();
    ge::Texture2D* texture = ge::Texture2D::create();
    ASSERT_TRUE(texture->initWithImage(image));
    square->setTexture(texture);
    square->setAnchorPoint(ge::Vec2(0, 0));
    scene->addChild(square);

    std::vector<ge::Vec2> began, moved, ended;
    auto* listener = ge::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](ge::Touch* t, ge::Event*) {
        began.push_back(t->getLocation());
        return true;
    };
    listener->onTouchMoved = [&](ge::Touch* t, ge::Event*) { moved.push_back(t->getLocation()); };
    listener->onTouchEnded = [&](ge::Touch* t, ge::Event*) { ended.push_back(t->getLocation()); };
    director->getEventDispatcher()->addEventListenerWithFixedPriority(listener, -1);

    InProcessBridge host(InProcessBridgeConfig{});
    HostOverlay overlay(host, view->getSDLRenderer(), 200, 300, false);
    WindowLoop loop(overlay, *view);
    pushMouse(SDL_MOUSEBUTTONDOWN, 20, 280);
    pushMouse(SDL_MOUSEMOTION, 40, 260);
    pushMouse(SDL_MOUSEBUTTONUP, 60, 250);
    for (int i = 0; i < 5; ++i) loop.step();

    ASSERT_EQ(began.size(), 1u);
    EXPECT_FLOAT_EQ(began[0].x, 20.f);
    EXPECT_FLOAT_EQ(began[0].y, 20.f);  // y up: 300 - 280
    ASSERT_FALSE(moved.empty());
    EXPECT_FLOAT_EQ(moved.back().y, 40.f);
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_FLOAT_EQ(ended[0].x, 60.f);

    ge::Image* frame = view->captureFrame();
    ASSERT_NE(frame, nullptr);
    ASSERT_EQ(frame->getWidth(), 200);
    const uint8_t* px = frame->getData();
    auto at = [&](int x, int y) { return px + (size_t(y) * frame->getWidth() + x) * 4; };
    EXPECT_EQ(at(100, 250)[1], 255);  // lower half: the green square
    EXPECT_LT(at(100, 50)[1], 100);   // upper half: background
    frame->release();

    // The user drags the window to another size: the game's window is that size now, not
    // the first one scaled into it.
    SDL_SetWindowSize(view->getWindow(), 320, 240);
    for (int i = 0; i < 100 && director->getVisibleSize() != ge::Size(320, 240); ++i) {
        SDL_PumpEvents();
        loop.step();
    }
    ASSERT_EQ(director->getVisibleSize(), ge::Size(320, 240));
    EXPECT_EQ(scene->getContentSize(), ge::Size(320, 240));
    began.clear();
    pushMouse(SDL_MOUSEBUTTONDOWN, 300, 230);
    pushMouse(SDL_MOUSEBUTTONUP, 300, 230);
    for (int i = 0; i < 3; ++i) loop.step();
    ASSERT_EQ(began.size(), 1u);
    EXPECT_FLOAT_EQ(began[0].x, 300.f);
    EXPECT_FLOAT_EQ(began[0].y, 10.f);  // y up in the new height: 240 - 230
    frame = view->captureFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->getWidth(), 320);
    EXPECT_EQ(frame->getHeight(), 240);
    px = frame->getData();
    EXPECT_EQ(at(100, 200)[1], 255);  // the square still sits on the bottom edge
    EXPECT_LT(at(100, 20)[1], 100);
    EXPECT_LT(at(260, 200)[1], 100);  // and keeps its 200 points of width
    frame->release();
    SDL_Quit();
}
