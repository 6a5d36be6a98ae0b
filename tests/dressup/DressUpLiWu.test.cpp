// The gift box: the four draws, taps while busy, the chosen box and the hand-over.
#include <gtest/gtest.h>

#include <set>

#include "engine/Random.h"
#include "game/dressup/DressUpCharacter.h"
#include "game/dressup/DressUpLiWuView.h"
#include "tests/dressup/DressUpStage.h"

using namespace vg;

namespace {

// The girl's screen, remembering what the gift box hands over.
class RecordingDressUpView : public DressUpView {
  public:
    // Supplies the create() the tests call, so that the stage shows this recording type and not
    // the plain screen.
    GE_CREATE(RecordingDressUpView)
    void addList(DRESSUP_TYPE type, std::vector<int> items) override {
        // The values are noted first and then passed on, so the real screen still reacts to the
        // hand-over, as the progress view check at the end of the tap test needs.
        handedType = type;
        handedItems = items;
        DressUpView::addList(type, items);
    }
    // An empty handedItems means that nothing has been handed over yet.
    int handedType = 0;
    std::vector<int> handedItems;
};

// Searches the direct children by type. Null is a valid answer, and the tests read it as proof
// that the gift box has removed itself.
DressUpLiWuView* findBox(ge::Node* screen) {
    for (ge::Node* child : screen->getChildren())
        if (auto box = dynamic_cast<DressUpLiWuView*>(child)) return box;
    return nullptr;
}

// Three boxes like the layout's, each with a 100 x 100 closed look and a "fly" holder.
void fitBoxes(DressUpLiWuView* gift) {
    // The layout's own boxes are replaced under the same names, which is how the parts are looked
    // up. The tests call this right after addHeZi, before a frame runs, so that the rise and the
    // shuffle act on these nodes.
    auto ui = gift->getUINode();
    ui->removeAllChildren();
    for (int k = 1; k <= 3; ++k) {
        auto box = ge::Node::create();
        box->setName("hezi" + std::to_string(k));
        box->setTag(k);
        // All three start on one spot, so the spread of x positions checked later can only come
        // from the shuffle.
        box->setPosition(384, 280);
        auto closed = DressUpStage::flatSprite(100, 100, 200, 80, 120);
        closed->setName("hezi_guan");
        box->addChild(closed);
        // These parts only have to exist by name. They carry no picture, which leaves the closed
        // look as the part with a size to tap.
        for (const char* name : {"hezi_kai1", "hezi_kai2", "guang1", "guang2", "fly"}) {
            auto part = ge::Sprite::create();
            part->setName(name);
            box->addChild(part);
        }
        ui->addChild(box);
    }
}

ge::Node* boxNode(DressUpLiWuView* gift, int k) {
    return gift->getUINode()->getChildByName("hezi" + std::to_string(k));
}

// Computed anew on each call because the boxes move. A point saved before the shuffle would miss
// its box afterwards.
ge::Vec2 closedLook(DressUpLiWuView* gift, int k) {
    return DressUpStage::centreOf(boxNode(gift, k)->getChildByName("hezi_guan"));
}

}  // namespace

// Slot i draws from its own block of the catalogue. With a group of 4 the blocks are 1 to 4, 5 to
// 8, 9 to 12 and 13 to 16; with a group of 3 they end at 12. The blocks do not overlap, so no item
// can come twice in one draw.
TEST(DressUpLiWu, DrawsOneItemPerQuarterOrThirdNeverTwice) {
    struct CASE {
        int type, group;
    };
    for (const CASE& c : {CASE{DRESSUP_GIRL_LIANYIQUN, 4}, CASE{DRESSUP_GIRL_XIEZI, 3},
                          CASE{DRESSUP_NAN_TOUFA, 3}, CASE{DRESSUP_NV_LIANYIQUN, 3}}) {
        std::set<int> seen;
        for (unsigned seed = 1; seed <= 500; ++seed) {
            // Fixed seeds make a failure repeatable, and 500 of them leave practically no chance
            // that an evenly drawn item of a block is missed.
            ge::Random::current().seed(seed);
            std::vector<int> items = DressUpLiWuView::drawItems(c.type);
            ASSERT_EQ(items.size(), 4u);
            for (int i = 0; i < 4; ++i) {
                EXPECT_GE(items[i], i * c.group + 1) << "type " << c.type << " seed " << seed;
                EXPECT_LE(items[i], (i + 1) * c.group) << "type " << c.type << " seed " << seed;
                seen.insert(items[i]);
            }
        }
        // Every item of the catalogue comes up sooner or later.
        EXPECT_EQ(int(seen.size()), 4 * c.group) << "type " << c.type;
    }
}

TEST(DressUpLiWu, IgnoresTapsWhileBusyAndHandsOverAfterTheChosenBoxOpens) {
    DressUpStage stage;
    auto screen = stage.show(RecordingDressUpView::create());
    // Seeded before the box is built so that the run repeats.
    ge::Random::current().seed(7);
    screen->addHeZi(DRESSUP_GIRL_LIANYIQUN);
    auto gift = findBox(screen);
    ASSERT_NE(gift, nullptr);
    fitBoxes(gift);
    EXPECT_TRUE(gift->getBusy());

    stage.wait(0.2f);  // rising
    stage.tap(closedLook(gift, 2));
    stage.wait(0.6f);  // shuffling
    stage.tap(closedLook(gift, 1));
    EXPECT_TRUE(gift->getBusy());
    stage.wait(0.6f);
    // A tap accepted during the rise or the shuffle would have started the opening, which takes
    // more than 2 s, and the box would still be busy here.
    ASSERT_FALSE(gift->getBusy());
    EXPECT_NEAR(boxNode(gift, 1)->getPositionX(), 160.6f, 0.01f);
    EXPECT_NEAR(boxNode(gift, 2)->getPositionX(), 384.9f, 0.01f);
    EXPECT_NEAR(boxNode(gift, 3)->getPositionX(), 610.7f, 0.01f);

    // Between two boxes: nothing.
    ge::Vec2 left = closedLook(gift, 1), middle = closedLook(gift, 2);
    // The midpoint lies about 112 layout points from either centre, while a closed look is only
    // 100 wide, so it hits neither box.
    stage.tap((left + middle) * 0.5f);
    EXPECT_FALSE(gift->getBusy());

    // Read before the choice, since the boxes that were not chosen fall 512 from this height.
    float dropFrom = boxNode(gift, 1)->getPositionY();
    stage.tap(closedLook(gift, 3));
    EXPECT_TRUE(gift->getBusy());
    stage.tap(closedLook(gift, 1));  // ignored: a box was chosen
    // By now the chosen box has slid to the middle and the others have dropped, but the hand-over
    // must still be outstanding.
    stage.wait(0.55f);
    EXPECT_NEAR(boxNode(gift, 3)->getPositionX(), 384.f, 0.01f);
    EXPECT_NEAR(boxNode(gift, 1)->getPositionY(), dropFrom - 512.f, 0.01f);
    EXPECT_EQ(screen->handedItems.size(), 0u);

    stage.wait(2.1f);
    // The gift box is gone from the screen at this point, so the remaining checks use only the
    // screen and never the gift pointer.
    EXPECT_EQ(findBox(screen), nullptr);
    EXPECT_EQ(screen->handedType, DRESSUP_GIRL_LIANYIQUN);
    ASSERT_EQ(screen->handedItems.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_GE(screen->handedItems[i], 4 * i + 1);
        EXPECT_LE(screen->handedItems[i], 4 * i + 4);
    }
    EXPECT_TRUE(screen->getJinDuView()->isVisible());
}

TEST(DressUpLiWu, BurstShowsEveryPictureOfTheCategory) {
    DressUpStage stage;
    auto screen = stage.show(RecordingDressUpView::create());
    screen->addHeZi(DRESSUP_GIRL_LIANYIQUN);
    auto gift = findBox(screen);
    fitBoxes(gift);
    stage.wait(1.4f);
    stage.tap(closedLook(gift, 1));
    stage.wait(0.6f);
    auto fly = boxNode(gift, 1)->getChildByName("fly");
    // One picture for each of the category's 16 items, all created hidden. They become visible
    // only in the following second.
    EXPECT_EQ(fly->getChildrenCount(), 16u);
    for (ge::Node* picture : fly->getChildren()) EXPECT_FALSE(picture->isVisible());
    stage.wait(1.0f);
    for (ge::Node* picture : fly->getChildren()) EXPECT_TRUE(picture->isVisible());
}

TEST(DressUpLiWu, ShippedLayoutBoxesShuffleIntoPlaceAndOpen) {
    DressUpStage stage;
    auto screen = stage.show(RecordingDressUpView::create());
    // This test skips fitBoxes on purpose: the names, sizes and positions come from the real
    // layout file.
    screen->addHeZi(DRESSUP_NAN_XIEZI);
    auto gift = findBox(screen);
    ASSERT_NE(boxNode(gift, 1), nullptr);
    EXPECT_FALSE(boxNode(gift, 1)->getChildByName("hezi_kai1")->isVisible());
    stage.wait(1.4f);
    EXPECT_FALSE(gift->getBusy());
    stage.tap(closedLook(gift, 1));
    stage.wait(0.55f);
    EXPECT_NEAR(boxNode(gift, 1)->getPositionX(), 384.f, 0.01f);
    EXPECT_TRUE(boxNode(gift, 1)->getChildByName("hezi_kai1")->isVisible());
    // The boy's shoes have 12 pictures, where the girl's dresses have 16.
    EXPECT_EQ(boxNode(gift, 1)->getChildByName("fly")->getChildrenCount(), 12u);
    stage.wait(2.0f);
    EXPECT_EQ(findBox(screen), nullptr);
    EXPECT_EQ(screen->handedType, DRESSUP_NAN_XIEZI);
    EXPECT_EQ(screen->handedItems.size(), 4u);
}
