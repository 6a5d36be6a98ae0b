/*
 * Builds the skin-care screen, adds the tool bar after a short delay and plays the reactions the
 * bar asks for through MaskFace: closed eyes, patting hands and the sheet's timer. Its own touch
 * handling covers peeling, where a touch claims a patch or the sheet and the release slides it
 * off. Bar and screen share no flags for the placed items; both read and write the nodes' opacity,
 * so the exact values matter on both sides.
 */
#include "game/beauty/MaskView.h"

#include "engine/Actions.h"
#include "engine/Sprite.h"
#include "game/beauty/MaskToolView.h"
#include "game/paint/DrawManager.h"
#include "game/shell/ButtonLayer.h"
#include "game/shell/HeadManager.h"
#include "game/shell/ReaderManager.h"

namespace vg {

namespace {
// These must equal the start pictures in MaskToolView.cpp, since paintings made there are cleared
// here by the same path.
const char* const kTonerStart = "ss_1/ss_shiyong/ss_shuangfushuizhu0.png";
const char* const kEssenceStart = "ss_1/ss_shiyong/ss_jinghuaye0.png";
const int kBlinkTag = 501;

void setOpacityOf(ge::Node* node, uint8_t opacity) {
    if (node) node->setOpacity(opacity);
}
}  // namespace

void MaskView::onRun() {
    addBgLayout("1_bj.csb");
    ge::Node* ui = addUILayout("1.csb", ALIGN_BOTTOM_CENTER);
    // Opacity 1 marks the slots as empty for the bar, which fills slots below 2.
    for (const char* slot : {"shuiguopian1", "shuiguopian2", "yantie1", "yantie2"})
        setOpacityOf(ui->getChildByName(slot), 1);
    setOpacityOf(getFaceChild("bushui"), 1);
    // The bar treats a visible next button as a finished step, so it has to be hidden before any
    // tool is used.
    ButtonLayer::getInstance()->setNextVisible(false);
    onEye();
    runAction(ge::Sequence::create(
        {ge::DelayTime::create(1.5f), ge::CallFunc::create([this] { addToolBar(); })}));
}

// Until this runs, 1.5 s after the start, getMaskToolView returns null.
void MaskView::addToolBar() {
    MaskToolView* bar = MaskToolView::create();
    if (!bar) return;
    toolView_ = bar;
    addChild(bar);
    bar->addComeAction(TOOL_COME_DOWN);
}

ge::Node* MaskView::getFaceChild(const std::string& name) {
    ge::Node* face = getUINode() ? getUINode()->getChildByName("face") : nullptr;
    return face ? face->getChildByName(name) : nullptr;
}

void MaskView::onEye() {
    ge::Node* lids = getFaceChild("yanpi");
    if (!lids) return;
    lids->setVisible(false);
    lids->stopActionByTag(kBlinkTag);  // one blinking at a time
    ge::Action* blink = lids->runAction(ge::RepeatForever::create(
        ge::Sequence::create({ge::DelayTime::create(1.8f), ge::Show::create(),
                              ge::DelayTime::create(0.1f), ge::CallFunc::create([this, lids] {
                                  // Without this check the blink would open the eyes under the
                                  // cucumber slices.
                                  if (!eyesClosed_) lids->setVisible(false);
                              })})));
    // The tag lets the next onEye call find and stop this action.
    blink->setTag(kBlinkTag);
}

// The blinking goes on underneath; the flag only keeps it from hiding the lids.
void MaskView::onCloseEye(bool closed) {
    eyesClosed_ = closed;
    if (ge::Node* lids = getFaceChild("yanpi")) lids->setVisible(closed);
}

// Fades a painted layer out, then shows it again blank (its painting undone).
void MaskView::blankLayerAfterFade(const std::string& layer, const std::string& picture) {
    ge::Node* node = getFaceChild(layer);
    if (!node) return;
    // The opacity comes back in the same callback that resets the texture, so the old painting
    // does not show again. The picture path is captured by value because the callback runs a
    // second after this method has returned.
    node->runAction(
        ge::Sequence::create({ge::FadeTo::create(1.f, 0), ge::CallFunc::create([node, picture] {
                                  node->setOpacity(255);
                                  DrawManager::getInstance()->onClearDrawImage(picture);
                                  if (auto* sprite = dynamic_cast<ge::Sprite*>(node))
                                      sprite->setTexture(picture);
                              })}));
}

// The hands stay for 1 s, as long as the two fades take. Dry skin only fades to 100 here;
// peelSheet removes the rest.
void MaskView::addShouAction() {
    ge::Node* hands = ReaderManager::getActionNodeFromStudio("1_shou_animate.csb", ALIGN_NONE,
                                                             SCALE_NONE, true, 768, 1024);
    if (hands && getUINode()) {
        getUINode()->addChild(hands);
        hands->runAction(
            ge::Sequence::create({ge::DelayTime::create(1.f), ge::RemoveSelf::create()}));
    }
    blankLayerAfterFade("shuangfushui", kTonerStart);
    if (ge::Node* dry = getFaceChild("ganzao")) dry->runAction(ge::FadeTo::create(1.f, 100));
}

void MaskView::addBiaoAction() {
    ge::Node* timer = ReaderManager::getActionNodeFromStudio("1_biao_animate.csb", ALIGN_NONE,
                                                             SCALE_NONE, false, 768, 1024);
    if (timer && getUINode()) {
        getUINode()->addChild(timer);
        timer->runAction(ge::Sequence::create(
            {ge::DelayTime::create(1.5f), ge::CallFunc::create([this] {
                 if (ge::Node* sheet = getFaceChild("bushui")) {
                     // onTouchBegan accepts the sheet only at 254, so it cannot be peeled while
                     // the timer runs.
                     sheet->setOpacity(254);
                     HeadManager::getInstance()->addClickHead(sheet, HEAD_CENTER, "");
                 }
             }),
             ge::RemoveSelf::create()}));
    }
    blankLayerAfterFade("jinghuaye", kEssenceStart);
}

// Only a patch at 255 can be claimed. Setting 254 right away means a second touch cannot claim it
// again, and the click node carries it over to onTouchEnded.
bool MaskView::claimPatch(ge::Node* patch, const ge::Vec2& location) {
    if (!patch || patch->getOpacity() != 255 || !getIsClickNode(patch, location)) return false;
    HeadManager::getInstance()->removeClickHead();
    patch->setOpacity(254);
    setClickNode(patch);
    return true;
}

bool MaskView::onTouchBegan(ge::Touch* touch, ge::Event*) {
    setClickNode(nullptr);
    ge::Vec2 location = touch->getLocation();
    ge::Node* sheet = getFaceChild("bushui");
    if (sheet && sheet->getOpacity() == 254 && getIsClickNode(sheet, location)) {
        HeadManager::getInstance()->removeClickHead();
        setClickNode(sheet);
        return true;
    }
    if (!getUINode()) return false;
    // The second patch is tried only when the first is not claimed, so one touch takes one patch.
    return claimPatch(getUINode()->getChildByName("yantie1"), location) ||
           claimPatch(getUINode()->getChildByName("yantie2"), location);
}

// 253 makes onTouchBegan refuse the sheet during the slide; a second peel would save a position
// halfway down as home. The fade ends at 1, the empty value, so a new sheet can be laid.
void MaskView::peelSheet(ge::Node* sheet) {
    sheet->setOpacity(253);
    ge::Vec2 home = sheet->getPosition();
    sheet->runAction(ge::Sequence::create(
        {ge::Spawn::create(
             {ge::MoveTo::create(1.f, home - ge::Vec2(0, 100)), ge::FadeTo::create(1.f, 1)}),
         ge::DelayTime::create(0.1f), ge::CallFunc::create([this, sheet, home] {
             sheet->setPosition(home);
             if (ge::Node* dry = getFaceChild("ganzao")) dry->setOpacity(0);
         })}));
}

void MaskView::peelPatch(ge::Node* patch, const char* darkCircle) {
    ge::Vec2 home = patch->getPosition();
    patch->runAction(ge::Spawn::create(
        {ge::MoveTo::create(1.f, home - ge::Vec2(0, 100)), ge::FadeTo::create(1.f, 0)}));
    // The dark circle disappears at once, while the patch above it is still fading.
    if (ge::Node* circle = getFaceChild(darkCircle)) circle->setVisible(false);
}

// Where the finger lifts does not matter; the node claimed at touch-down is peeled. The click node
// is cleared first, so each claim is used once.
void MaskView::onTouchEnded(ge::Touch*, ge::Event*) {
    ge::Node* node = getClickNode();
    setClickNode(nullptr);
    if (!node) return;
    if (node == getFaceChild("bushui"))
        peelSheet(node);
    else if (node->getName() == "yantie1")
        peelPatch(node, "heiyanquan1");
    else if (node->getName() == "yantie2")
        peelPatch(node, "heiyanquan2");
}

}  // namespace vg
