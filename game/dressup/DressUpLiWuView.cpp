/*
 * Runs the gift box as a chain of timed actions, each step started by the callback that ends the
 * one before. onRun lifts the boxes into view, addHuHuanAction shuffles them, and a tap leads
 * through addLiWuAction and addOpenLiWu to onHandOver, which gives the items to the parent and
 * removes the view. busy_ starts true and is cleared at the end of the shuffle, so a tap counts
 * only between the shuffle and the choice. The layout must give each box both the name "hezi" plus
 * its number and that number as its tag, because getBox uses the name and the opening steps use
 * the tag.
 */
#include "game/dressup/DressUpLiWuView.h"

#include <utility>

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Ease.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "game/dressup/DressUpCatalogue.h"
#include "game/dressup/DressUpWearer.h"
#include "game/shell/EffectLayer.h"
#include "game/shell/ReaderManager.h"
#include "game/state/SoundManager.h"

namespace vg {

namespace {

using ge::Vec2;

ge::FiniteTimeAction* moveTo(float t, float x, float y) {
    return ge::MoveTo::create(t, Vec2(x, y));
}

// The shuffle paths in the layout's design space; all three run together for 0.8 s.
ge::FiniteTimeAction* shufflePath(int box) {
    // The boxes come to rest side by side: box 1 at x = 160.6, box 2 at 384.9 and box 3 at 610.7.
    // Box 2 begins and ends with steps of 0.1 s, which brings its five moves to the same total as
    // the four of the others.
    if (box == 1)
        return ge::Sequence::create({moveTo(0.2f, 610.7f, 273), moveTo(0.2f, 160.6f, 273),
                                     moveTo(0.2f, 610.7f, 273), moveTo(0.2f, 160.6f, 273)});
    if (box == 2)
        return ge::Sequence::create({moveTo(0.1f, 610.7f, 283.4f), moveTo(0.2f, 160.6f, 283.4f),
                                     moveTo(0.2f, 610.7f, 283.4f), moveTo(0.2f, 160.6f, 283.4f),
                                     moveTo(0.1f, 384.9f, 283.4f)});
    return ge::Sequence::create({moveTo(0.2f, 160.6f, 262.5f), moveTo(0.2f, 610.7f, 262.5f),
                                 moveTo(0.2f, 160.6f, 262.5f), moveTo(0.2f, 610.7f, 262.5f)});
}

// The opacity drops to 0 before the wait, so the node does not flash up early; it is fully visible
// at wait + 0.3 s.
void showFaded(ge::Node* node, float wait) {
    if (!node) return;
    node->setVisible(true);
    node->setOpacity(0);
    node->runAction(
        ge::Sequence::create({ge::DelayTime::create(wait), ge::FadeTo::create(0.3f, 255)}));
}

}  // namespace

// The four ranges do not overlap, so no item is offered twice. For the girl's dress, draws of 2,
// 0, 3, 1 give items 3, 5, 12, 14; for other types, draws of 0, 2, 1, 2 give 1, 6, 8, 12.
std::vector<int> DressUpLiWuView::drawItems(int type) {
    // One item from each of the four kinds, drawn in order (a braced list is read left to right).
    ge::Random& random = ge::Random::current();
    if (type == DRESSUP_GIRL_LIANYIQUN)
        return {random.below(4) + 1, random.below(4) + 5, random.below(4) + 9,
                random.below(4) + 13};
    return {random.below(3) + 1, random.below(3) + 4, random.below(3) + 7, random.below(3) + 10};
}

void DressUpLiWuView::onRun() {
    addGrayLayer();
    auto ui = ReaderManager::getInstance()->getActionNodeFromStudio("3_liwu.csb", ALIGN_CENTER,
                                                                    SCALE_SMALL, true, 768, 1024);
    if (!ui) return;
    setUINode(ui);
    addChild(ui);
    for (ge::Node* box : ui->getChildren())
        for (const char* name : {"hezi_kai1", "hezi_kai2", "guang1", "guang2"})
            if (auto look = box->getChildByName(name)) look->setVisible(false);
    // The fitted position must be read before the node is moved, as it is the target of the rise.
    // A home at y = 512 starts at y = -512.
    Vec2 home = ui->getPosition();
    ui->setPositionY(-home.y);
    auto rise = ge::EaseBackOut::create(ge::MoveTo::create(0.5f, home));
    // Where the fit puts it at the end, should the window have changed on the way up.
    ui->runAction(ge::Sequence::create({rise, ge::CallFunc::create([this, ui] {
                                            ui->applyWindowFit();
                                            addHuHuanAction();
                                        })}));
}

void DressUpLiWuView::addHuHuanAction() {
    for (int box = 1; box <= 3; ++box) {
        auto node = getBox(box);
        if (!node) continue;
        // All paths take equally long, so the end of box 3 stands for the end of the whole
        // shuffle. A changed path must keep that total, or taps would open while a box still
        // moves.
        if (box == 3)
            node->runAction(ge::Sequence::create(
                {shufflePath(box), ge::CallFunc::create([this] { busy_ = false; })}));
        else
            node->runAction(shufflePath(box));
    }
}

ge::Node* DressUpLiWuView::getBox(int box) {
    return getUINode() ? getUINode()->getChildByName("hezi" + std::to_string(box)) : nullptr;
}

bool DressUpLiWuView::onTouchBegan(ge::Touch*, ge::Event*) {
    // Claims the touch even while busy; onTouchEnded decides whether it counts.
    return true;
}

void DressUpLiWuView::onTouchEnded(ge::Touch* touch, ge::Event*) {
    if (busy_) return;
    for (int box = 1; box <= 3; ++box) {
        auto node = getBox(box);
        if (node && getIsClickNode(node->getChildByName("hezi_guan"), touch->getLocation())) {
            // Set before the slide starts, so a second tap cannot open another box. Nothing in the
            // steps that follow clears it, as the view removes itself at the end.
            busy_ = true;
            addLiWuAction(box);
            return;
        }
    }
}

void DressUpLiWuView::addLiWuAction(int box) {
    if (!getUINode()) return;
    // Half the visible height: at 1024 a box at y = 273 drops by 512 to y = -239.
    float drop = 0.5f * ge::Director::getInstance()->getVisibleSize().height;
    for (ge::Node* child : getUINode()->getChildren()) {
        Vec2 at = child->getPosition();
        if (child->getTag() == box) {
            auto open = ge::CallFunc::create([this, box] { addOpenLiWu(box); });
            child->runAction(ge::Sequence::create({moveTo(0.5f, 384, at.y), open}));
        } else {
            // Takes 0.3 s against 0.5 s for the chosen box, so the others have finished dropping
            // when it opens.
            child->runAction(moveTo(0.3f, at.x, at.y - drop));
        }
    }
}

void DressUpLiWuView::addOpenLiWu(int box) {
    auto node = getUINode() ? getUINode()->getChildByTag(box) : nullptr;
    if (!node) return;
    // Off a dress-up screen the box shows the first dress category, and the items go nowhere.
    auto* screen = dynamic_cast<DressUpWearer*>(getParent());
    int type = screen ? screen->getCurrentType() : DRESSUP_GIRL_LIANYIQUN;
    std::vector<int> items = drawItems(type);
    // The pictures are created hidden now, so that onBurst finds them ready one second later.
    addFlyPictures(node, type);
    openLooks(node);
    // The burst comes at 1 s and the hand-over at 2 s, just as the one-second flight of the
    // pictures ends. The items are captured by value because this function has returned long
    // before they are used.
    node->runAction(ge::Sequence::create(
        {ge::DelayTime::create(1.0f), ge::CallFunc::create([this, node] { onBurst(node); }),
         ge::DelayTime::create(1.0f),
         ge::CallFunc::create([this, type, items] { onHandOver(type, items); })}));
}

// The closed look fades out while "hezi_kai2" fades in; the two "guang" nodes follow from 0.3 to
// 0.6 s, before the burst at 1 s. A part absent from the layout is skipped.
void DressUpLiWuView::openLooks(ge::Node* box) {
    if (auto closed = box->getChildByName("hezi_guan"))
        closed->runAction(ge::FadeTo::create(0.3f, 0));
    if (auto half = box->getChildByName("hezi_kai1")) half->setVisible(true);
    showFaded(box->getChildByName("hezi_kai2"), 0.f);
    showFaded(box->getChildByName("guang1"), 0.3f);
    showFaded(box->getChildByName("guang2"), 0.3f);
}

void DressUpLiWuView::addFlyPictures(ge::Node* box, int type) {
    auto fly = box->getChildByName("fly");
    auto category = DressUpCatalogue::findCategory(type);
    if (!fly || !category) return;
    // Shows every item of the category, 16 for the girl's dress, and not just the four that were
    // drawn.
    for (int i = 1; i <= category->itemCount; ++i) {
        auto picture = ge::Sprite::create(DressUpCatalogue::getIconFile(*category, i));
        if (!picture) continue;
        picture->setVisible(false);
        fly->addChild(picture);
    }
}

void DressUpLiWuView::onBurst(ge::Node* box) {
    SoundManager::getInstance()->onPlayEffect("dress.mp3");
    EffectLayer::getInstance()->addParticle("ss_3/particle_lihe.plist", box);
    auto fly = box->getChildByName("fly");
    if (!fly) return;
    for (ge::Node* picture : fly->getChildren()) {
        picture->setVisible(true);
        picture->runAction(ge::FadeTo::create(1.0f, 100));
        // Relative to the "fly" node: x falls in -384..383 and y in 0..511, so the pictures spread
        // to both sides and upwards. A draw of 600 gives x = 216.
        float x = float(ge::Random::current().below(768) - 384);
        float y = float(ge::Random::current().below(512));
        // Flies out for 0.8 s, then sinks by 50 in the last 0.2 s.
        picture->runAction(ge::Sequence::create({moveTo(0.8f, x, y), moveTo(0.2f, x, y - 50)}));
    }
}

void DressUpLiWuView::onHandOver(int type, const std::vector<int>& items) {
    // The hand-over must come before the removal, after which there is no parent to ask.
    if (auto* screen = dynamic_cast<DressUpWearer*>(getParent()))
        screen->addList(DRESSUP_TYPE(type), items);
    // Stay alive until the end of the frame: this runs inside one of our own actions.
    retain();
    removeFromParent();
    autorelease();
}

}  // namespace vg
