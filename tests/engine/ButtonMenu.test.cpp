/*
 * Sends made-up touches through the engine's event dispatcher to image buttons in a menu and
 * checks which button fires, which picture it shows and whether the touch travels on. The fixture
 * writes three 40 x 20 pictures, runs a new scene and registers a counting listener behind the
 * menu. Button callbacks append the button's name to a list shared by the whole fixture, so a test
 * reads its outcome from that list and from the listener's counter. Resetting the director after a
 * test keeps one test's scene and listeners from the next.
 */
#include "engine/ButtonMenu.h"

#include <gtest/gtest.h>

#include "MediaTestFiles.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Scene.h"

namespace {

class ButtonMenuTest : public ::testing::Test {
  protected:
    void SetUp() override {
        normal_ = files_.writePicture("normal.png", 40, 20);
        pressed_ = files_.writePicture("pressed.png", 40, 20);
        disabled_ = files_.writePicture("disabled.png", 40, 20);
        scene_ = ge::Scene::create();
        ge::Director::getInstance()->runWithScene(scene_);
        // Sees whatever the menu lets through.
        behind_ = ge::EventListenerTouchOneByOne::create();
        // The increment comes first, so the result is true from the first touch on and the
        // listener claims what it sees. Began events alone are counted: one tap adds 1.
        behind_->onTouchBegan = [this](ge::Touch*, ge::Event*) { return ++behindCount_ > 0; };
        events()->addEventListenerWithFixedPriority(behind_, 1);
    }
    void TearDown() override { ge::Director::getInstance()->reset(); }
    static ge::EventDispatcher* events() {
        return ge::Director::getInstance()->getEventDispatcher();
    }
    // The callback asks the button for its name when it fires, which is why setName() may follow
    // create().
    ge::ImageButton* button(const char* name) {
        ge::ImageButton* b = ge::ImageButton::create(
            normal_, pressed_, disabled_,
            [this](ge::ImageButton* hit) { pressedNames_.push_back(hit->getName()); });
        b->setName(name);
        return b;
    }
    // One complete touch under the id 1. With equal points it is a plain tap; with different ones
    // the finger slides before it lifts.
    void tap(const ge::Vec2& from, const ge::Vec2& to) {
        events()->dispatchTouchBegan(1, from);
        events()->dispatchTouchMoved(1, to);
        events()->dispatchTouchEnded(1, to);
    }

    media_test::TempFolder files_{"ge_buttons"};
    std::string normal_, pressed_, disabled_;
    ge::Scene* scene_ = nullptr;
    ge::EventListenerTouchOneByOne* behind_ = nullptr;
    int behindCount_ = 0;
    std::vector<std::string> pressedNames_;
};

TEST_F(ButtonMenuTest, TapsReachTheTopmostEnabledButtonAndAreSwallowed) {
    ge::ImageButton* low = button("low");
    ge::ImageButton* high = button("high");
    low->setPosition(100, 100);
    high->setPosition(110, 100);  // overlaps the right half of low
    ge::ButtonMenu* menu = ge::ButtonMenu::create({low, high});
    scene_->addChild(menu);

    // The buttons are 40 wide about x = 100 and x = 110, so x = 115 lies on both and x = 85 on low
    // alone. The later entry in the menu's list wins the overlap.
    tap(ge::Vec2(115, 100), ge::Vec2(116, 101));
    tap(ge::Vec2(85, 100), ge::Vec2(85, 100));
    EXPECT_EQ(pressedNames_, (std::vector<std::string>{"high", "low"}));
    EXPECT_EQ(behindCount_, 0);

    high->setEnabled(false);
    EXPECT_EQ(high->getPictureFile(), disabled_);
    tap(ge::Vec2(115, 100), ge::Vec2(115, 100));
    EXPECT_EQ(pressedNames_.back(), "low") << "a disabled button lets the one below take it";

    tap(ge::Vec2(300, 300), ge::Vec2(300, 300));
    EXPECT_EQ(behindCount_, 1) << "a touch on no button is not swallowed";

    // A hidden menu neither fires nor swallows: the list stays at the three earlier names, while
    // the listener behind counts its second touch.
    menu->setVisible(false);
    tap(ge::Vec2(85, 100), ge::Vec2(85, 100));
    EXPECT_EQ(pressedNames_.size(), 3u);
    EXPECT_EQ(behindCount_, 2);
}

TEST_F(ButtonMenuTest, PressedPictureWhileHeldAndNoCallWhenReleasedOutside) {
    ge::ImageButton* only = button("only");
    only->setPosition(100, 100);
    scene_->addChild(ge::ButtonMenu::create({only}));
    EXPECT_EQ(only->getContentSize(), ge::Size(40, 20));

    events()->dispatchTouchBegan(1, ge::Vec2(100, 100));
    EXPECT_TRUE(only->isPressed());
    EXPECT_EQ(only->getPictureFile(), pressed_);
    // x = 200 is far outside the button, which ends its pressed state while the finger is still
    // down. The release that follows must then leave the list empty.
    events()->dispatchTouchMoved(1, ge::Vec2(200, 100));
    EXPECT_FALSE(only->isPressed());
    events()->dispatchTouchEnded(1, ge::Vec2(200, 100));
    EXPECT_TRUE(pressedNames_.empty());
    EXPECT_EQ(only->getPictureFile(), normal_);

    // Runs the callback directly, with no touch involved.
    only->activate();
    EXPECT_EQ(pressedNames_, (std::vector<std::string>{"only"}));
}

TEST_F(ButtonMenuTest, ASmallButtonTakesAFingertipNotMore) {
    // 40 x 20 points: lower than a fingertip, so its touch area grows to 44 about the centre.
    ge::ImageButton* small = button("small");
    small->setPosition(100, 100);
    ge::ButtonMenu* menu = ge::ButtonMenu::create({small});
    scene_->addChild(menu);
    struct Case {
        ge::Vec2 at;
        bool hits;
    };
    // Half of 44 is 22, so points 21 from the centre (121 and 79) hit and points 23 away (123 and
    // 77) miss. The width of 40 grows to 44 just as the height of 20 does.
    const Case cases[] = {
        {{100, 121}, true},  {{100, 79}, true},  {{121, 100}, true},  {{79, 100}, true},
        {{100, 123}, false}, {{100, 77}, false}, {{123, 100}, false}, {{100, 140}, false},
    };
    for (const Case& c : cases) {
        // Hits add to a list that lives through the whole loop, so a case is judged by growth
        // since this point and not by the total.
        size_t before = pressedNames_.size();
        tap(c.at, c.at);
        EXPECT_EQ(pressedNames_.size() > before, c.hits) << c.at.x << "," << c.at.y;
    }
    // Scaled to nothing (a popup before it opens), it takes no tap at all.
    small->setScale(0.f);
    size_t before = pressedNames_.size();
    tap(ge::Vec2(100, 100), ge::Vec2(100, 100));
    EXPECT_EQ(pressedNames_.size(), before);
    // A big button keeps its own picture as its touch area.
    small->setScale(4.f);  // 160 x 80
    // At 160 x 80 about (100, 100) the picture spans 20 to 180 across and 60 to 140 up. The taps
    // at x = 178 and y = 139 are inside, and y = 142 is outside, which gives two new names.
    tap(ge::Vec2(178, 100), ge::Vec2(178, 100));
    tap(ge::Vec2(100, 139), ge::Vec2(100, 139));
    tap(ge::Vec2(100, 142), ge::Vec2(100, 142));
    EXPECT_EQ(pressedNames_.size(), before + 2);
}

TEST_F(ButtonMenuTest, MissingNormalPictureGivesNull) {
    EXPECT_EQ(ge::ImageButton::create(files_.file("none.png"), "", "", nullptr), nullptr);
    // A missing pressed picture is tolerated: the button is still made, and shows its normal
    // picture when pressed.
    ge::ImageButton* plain = ge::ImageButton::create(normal_, files_.file("none.png"), "", nullptr);
    ASSERT_NE(plain, nullptr);
    plain->setPressed(true);
    EXPECT_EQ(plain->getPictureFile(), normal_);
}

}  // namespace
