/*
 * Turns drags from the tool bar into work on the face. A touch is matched by node name to a row of
 * the tool table, which says what to carry, whether it paints and which sound loops. While the
 * carried copy is visible, each move computes a brush point and passes it to the handler for that
 * tool. Handlers either stroke a painted layer or change a node's opacity, and that opacity is the
 * state shared with the screen. Release closes the stroke and the sound and checks whether every
 * tool has been picked up.
 */
#include "game/beauty/MaskToolView.h"

#include <string>

#include "engine/Actions.h"
#include "engine/ParticleSystem.h"
#include "game/beauty/MaskFace.h"
#include "game/beauty/MaskToolTable.h"
#include "game/dressup/StepEndView.h"
#include "game/paint/DrawManager.h"
#include "game/shell/ButtonLayer.h"
#include "game/shell/EffectManager.h"
#include "game/shell/HeadManager.h"
#include "game/shell/ReaderManager.h"
#include "game/state/SoundManager.h"

namespace vg {

namespace {
// These paths are more than pictures: they are handed to the draw manager both when painting and
// when clearing, and are set again as the layer's texture. MaskView.cpp repeats two of them, so a
// changed path has to change in both places.
const char* const kFoamStart = "ss_1/ss_shiyong/ss_ximiannai0.png";
const char* const kTonerStart = "ss_1/ss_shiyong/ss_shuangfushuizhu0.png";
const char* const kMaskStart = "ss_1/ss_shiyong/ss_mianmo0.png";
const char* const kEssenceStart = "ss_1/ss_shiyong/ss_jinghuaye0.png";
const int kBrushRadius = 50;

// For example, the cleanser prefix with n = 2 and ".png" gives
// "ss_1/ss_shiyong/ss_ximiannai2.png".
std::string numbered(const char* prefix, int n, const char* suffix) {
    return prefix + std::to_string(n) + suffix;
}

// A missing button counts as not visible. onDecodeEnd reads a visible button as "step already
// completed".
bool nextButtonVisible() {
    ge::Node* next = ButtonLayer::getInstance()->getNextButton();
    return next && next->isVisible();
}
}  // namespace

MaskToolView::MaskToolView() {
    setDropType(TOOL_DROP_PULL);
    setCurrentPage(1);
    setLastPage(1);
}

void MaskToolView::onRun() {
    ge::Node* ui =
        ReaderManager::getNodeFromStudio("1_ui.csb", ALIGN_BOTTOM_CENTER, SCALE_FULL_X, 768, 1024);
    if (ui) {
        addChild(ui);
        setUINode(ui);
    }
    setMaxPage(6);
    onInitPage(false);
    onDecodeHeZiState(nullptr);
    // Pick-up marks start over on each run, so completing the step takes the full set again.
    used_.fill(false);
}

void MaskToolView::onExit() {
    for (const char* picture : {kEssenceStart, kMaskStart, kFoamStart})
        DrawManager::getInstance()->onClearDrawImage(picture);
    MoveToolView::onExit();
}

// The cast goes sideways from the parent node to the interface it also implements. It gives null
// when the bar has no parent or the parent is no MaskFace, so callers test the result.
MaskFace* MaskToolView::getMaskView() {
    return dynamic_cast<MaskFace*>(getParent());
}

ge::Node* MaskToolView::getFace(const char* name) {
    MaskFace* screen = getMaskView();
    return screen ? screen->getFaceChild(name) : nullptr;
}

ge::Node* MaskToolView::getPageNode(const char* page, const char* name) {
    ge::Node* tools = getToolNode();
    ge::Node* group = tools ? tools->getChildByName(page) : nullptr;
    return group ? group->getChildByName(name) : nullptr;
}

// Returning false for a node whose name is not in the table leaves the touch without a drag. The
// order below matters: addCopyExtras reads both the drop node's tag and the carried copy, so it
// must follow setDropNode and onDropBegin.
bool MaskToolView::onToolDropBegan(ge::Touch* touch) {
    ge::Node* touched = getClickNode();
    int index = touched ? findMaskTool(touched->getName()) : -1;
    if (index < 0) return false;
    const MASK_TOOL& tool = getMaskTools()[index];
    onInitTool();
    // A row with a page takes its drop node from that page's group. Without a page, or when the
    // node is not found, the touched node itself is used.
    ge::Node* drop = tool.page ? getPageNode(tool.page, tool.dropName) : nullptr;
    setDropNode(drop ? drop : touched);
    onDropBegin(touch, tool.copyImage, false, 0, 1.2f, false);
    addCopyExtras(index);
    if (tool.paints) DrawManager::getInstance()->onDrawBegan(touch->getLocation());
    // The mark is set at pick-up, so a tool counts even if it never reaches the face.
    used_[index] = true;
    return true;
}

// kx and ky are fractions of the copy's unscaled size: 0.34 and 0.75 on a 200 by 100 copy put the
// particle at (68, 75). As a child of the copy it travels with the drag.
void MaskToolView::addCopyParticle(const std::string& file, float kx, float ky, int z) {
    ge::Sprite* copy = getDropingView();
    ge::ParticleSystem* particle = copy ? ge::ParticleSystem::create(file) : nullptr;
    if (!particle) return;
    const ge::Size& size = copy->getContentSize();
    particle->setPosition(size.width * kx, size.height * ky);
    copy->addChild(particle, z);
}

// The cleanser's pump squirts: a bottle cap rises away and a drop of water fades.
void MaskToolView::addCleanserExtras(ge::Sprite* copy, int tag) {
    // The cap climbs from 120 to 197 and then to 250, 0.3 s each, and removes itself after 0.6 s.
    if (ge::Sprite* cap =
            ge::Sprite::create(numbered("ss_1/ss_shiyong/ss_ximiannaipin", tag, ".png"))) {
        cap->setPosition(158, 120);
        copy->addChild(cap);
        cap->runAction(ge::Sequence::create({ge::MoveTo::create(0.3f, ge::Vec2(158, 197)),
                                             ge::MoveTo::create(0.3f, ge::Vec2(158, 250)),
                                             ge::RemoveSelf::create()}));
    }
    // The drop waits 0.3 s, then sinks 16 units while fading for 0.3 s, and is removed 0.3 s
    // later, 0.9 s in all.
    if (ge::Sprite* water =
            ge::Sprite::create(numbered("ss_1/ss_shiyong/ss_ximianshui", tag, ".png"))) {
        water->setPosition(88, 106);
        copy->addChild(water);
        water->runAction(
            ge::Sequence::create({ge::DelayTime::create(0.3f),
                                  ge::Spawn::create({ge::FadeTo::create(0.3f, 0),
                                                     ge::MoveTo::create(0.3f, ge::Vec2(88, 90))}),
                                  ge::DelayTime::create(0.3f), ge::RemoveSelf::create()}));
    }
}

// The drop node's tag picks the numbered variant of the cleanser and toner files. A loop sound
// started here runs until onToolDropEnded stops it through the same table row.
void MaskToolView::addCopyExtras(int index) {
    ge::Sprite* copy = getDropingView();
    if (!copy) return;
    const MASK_TOOL& tool = getMaskTools()[index];
    int tag = getDropNode()->getTag();
    if (index == MASK_CLEANSER) addCleanserExtras(copy, tag);
    if (index == MASK_SPRAY1 || index == MASK_SPRAY2)
        addCopyParticle("pentou.plist", 0.34f, 0.75f, -1);
    if (index == MASK_TONER)
        addCopyParticle(numbered("ss_1/particle_shui", tag, ".plist"), 0.11f, 0.61f, 0);
    if (index == MASK_CREAM) addCopyParticle("ccshuang.plist", 0.5f, 0.5f, -1);
    if (index == MASK_FOUNDATION) addCopyParticle("fendi.plist", 0.5f, 0.5f, -1);
    if (tool.loopSound) SoundManager::getInstance()->onPlayLoopEffect(tool.loopSound);
}

// Shifts the finger position by a fraction of the copy's size on screen. With kx 0.5, a width of
// 100 and a scale of 1.2, the point lies 60 to the right of the finger. The copy must exist, which
// onToolDropMoved checks before calling.
ge::Vec2 MaskToolView::brushPoint(const MASK_TOOL& tool, const ge::Vec2& touch) {
    ge::Sprite* copy = getDropingView();
    const ge::Size& size = copy->getContentSize();
    return ge::Vec2(touch.x + tool.kx * size.width * copy->getScaleX(),
                    touch.y + tool.ky * size.height * copy->getScaleY());
}

// A layer that is missing or is not a sprite is skipped. The caller picks the mode: tools that add
// pass a new source picture, while the sprays pass the start picture as the source together with
// DRAW_CLEAR.
void MaskToolView::paint(const char* layer, const ge::Vec2& point, const std::string& start,
                         const std::string& source, int type, bool rub) {
    auto* sprite = dynamic_cast<ge::Sprite*>(getFace(layer));
    if (!sprite) return;
    DrawManager::getInstance()->onDrawImage(sprite, point, start, source,
                                            static_cast<DRAWTYPE>(type), kBrushRadius, true);
    // The rubbing sound needs the point to be on the layer, so strokes beside the face stay
    // silent.
    if (rub && getIsClickNode(sprite, point)) onPlayEffect("shua.mp3");
}

// A hidden copy means its item has already been used, so the rest of that drag does nothing.
void MaskToolView::onToolDropMoved(ge::Touch* touch) {
    ge::Sprite* copy = getDropingView();
    if (!getDropNode() || !copy || !copy->isVisible()) return;
    int index = findMaskTool(getDropNode()->getName());
    if (index >= 0) {
        ge::Vec2 t = touch->getLocation();
        workTool(index, brushPoint(getMaskTools()[index], t), t);
    }
    onDropMove(touch);
}

// p is the brush point and t the raw finger position; only the slices need both. The drop node
// must be set, as its tag selects the colour or variant that is painted.
void MaskToolView::workTool(int index, const ge::Vec2& p, const ge::Vec2& t) {
    int tag = getDropNode()->getTag();
    switch (index) {
        case MASK_CLEANSER:
            paint("ximiannai", p, kFoamStart, numbered("ss_1/ss_shiyong/ss_ximiannai", tag, ".png"),
                  DRAW_COPY, true);
            break;
        // Works on the same layer and start picture as the cleanser, so it wipes off that foam.
        case MASK_SPRAY1:
            paint("ximiannai", p, kFoamStart, kFoamStart, DRAW_CLEAR, false);
            break;
        case MASK_TONER:
            paint("shuangfushui", p, kTonerStart,
                  numbered("ss_1/ss_shiyong/ss_shuangfushuizhu", tag, ".png"), DRAW_COPY, false);
            break;
        case MASK_HANDS:
            workHands(p);
            break;
        case MASK_MASK:
            paint("mianmo", p, kMaskStart, "ss_1/ss_shiyong/ss_mianmo.png", DRAW_COPY, true);
            break;
        case MASK_SLICES:
            workSlices(p, t);
            break;
        case MASK_SPRAY2:
            workSecondSpray(p);
            break;
        case MASK_ESSENCE:
            paint("jinghuaye", p, kEssenceStart, "ss_1/ss_shiyong/ss_jinghuaye.png", DRAW_COPY,
                  true);
            break;
        case MASK_SHEET:
            workSheet(p);
            break;
        case MASK_PATCH:
            workPatches(p);
            break;
        case MASK_TWEEZERS:
            workTweezers(p);
            break;
        default:
            break;  // cream and foundation only sparkle along
    }
}

// Hiding is also the switch that ends the work of a drag: onToolDropMoved returns early from then
// on, so one pick-up places one item at most.
void MaskToolView::hideCopy() {
    if (ge::Sprite* copy = getDropingView()) copy->setVisible(false);
}

// Moves arrive many times during a drag. Hiding the copy before starting the hands keeps the
// animation to one per pick-up.
void MaskToolView::workHands(const ge::Vec2& p) {
    MaskFace* screen = getMaskView();
    if (!screen || !getIsClickNode(screen->getUINode()->getChildByName("face"), p)) return;
    hideCopy();
    screen->addShouAction();
}

// Lays the carried item into an empty slot (opacity below 2) under the point.
bool MaskToolView::placeOn(ge::Node* slot, const ge::Vec2& point) {
    // A peeled sheet ends at opacity 1 and a peeled patch at 0, so both slots can be filled again.
    // An item still sliding away is above that and refuses a new one.
    if (!slot || slot->getOpacity() >= 2 || !getIsClickNode(slot, point)) return false;
    hideCopy();
    slot->setOpacity(255);
    EffectManager::playToFlatToInit(slot, 1, 1);
    return true;
}

void MaskToolView::workSlices(const ge::Vec2& p, const ge::Vec2& t) {
    MaskFace* screen = getMaskView();
    if (!screen) return;
    ge::Node* ui = screen->getUINode();
    // The first slot is aimed with the brush point, the second with the finger itself.
    ge::Node* slot = ui->getChildByName("shuiguopian1");
    bool placed = slot && slot->getOpacity() <= 1 && getIsClickNode(slot, p);
    if (!placed) {
        slot = ui->getChildByName("shuiguopian2");
        placed = slot && slot->getOpacity() <= 1 && getIsClickNode(slot, t);
    }
    if (!placed) return;
    hideCopy();
    // The lids stay shut while a slice is on; workSecondSpray opens them again.
    screen->onCloseEye(true);
    slot->setOpacity(255);
    EffectManager::playToFlatToInit(slot, 1, 1);
}

// Dropping to 254 at once takes the slice out of the spray's test for 255, so further moves over
// it cannot start a second slide. The start position is saved first because the slide changes it.
void MaskToolView::washSlice(ge::Node* slice) {
    slice->setOpacity(254);
    ge::Vec2 home = slice->getPosition();
    slice->runAction(
        ge::Sequence::create({ge::Spawn::create({ge::MoveTo::create(1.f, home - ge::Vec2(0, 100)),
                                                 ge::FadeTo::create(1.f, 0)}),
                              ge::CallFunc::create([slice, home] {
                                  // Opacity 1 and the old position make this an empty slot again,
                                  // which workSlices accepts.
                                  slice->setOpacity(1);
                                  slice->setPosition(home);
                              })}));
}

void MaskToolView::workSecondSpray(const ge::Vec2& p) {
    paint("mianmo", p, kMaskStart, kMaskStart, DRAW_CLEAR, false);
    ge::Node* dirt = getFace("zangwu");
    if (dirt && dirt->getOpacity() != 0 && getIsClickNode(dirt, p)) {
        // Each move over the dirt takes off 5, so dirt at 255 is gone after 51 moves. Values of 5
        // or less go straight to 0, since subtracting could wrap the unsigned byte round to a high
        // value.
        uint8_t opacity = dirt->getOpacity();
        dirt->setOpacity(opacity <= 5 ? 0 : opacity - 5);
    }
    MaskFace* screen = getMaskView();
    if (!screen) return;
    // Tested after washSlice, so a slice hit by this very move already counts as gone. The eyes
    // open as soon as the last slice starts to slide.
    bool onEye = false;
    for (const char* name : {"shuiguopian1", "shuiguopian2"}) {
        ge::Node* slice = screen->getUINode()->getChildByName(name);
        if (!slice) continue;
        if (slice->getOpacity() == 255 && getIsClickNode(slice, p)) washSlice(slice);
        onEye = onEye || slice->getOpacity() == 255;
    }
    if (!onEye) screen->onCloseEye(false);
}

// placeOn succeeds once per placement, so the timer is started once as well.
void MaskToolView::workSheet(const ge::Vec2& p) {
    MaskFace* screen = getMaskView();
    if (screen && placeOn(getFace("bushui"), p)) screen->addBiaoAction();
}

void MaskToolView::workPatches(const ge::Vec2& p) {
    MaskFace* screen = getMaskView();
    if (!screen) return;
    ge::Node* first = screen->getUINode()->getChildByName("yantie1");
    ge::Node* second = screen->getUINode()->getChildByName("yantie2");
    // The second slot is tried only if the first refuses, which keeps it to one patch per drag.
    if (!placeOn(first, p)) placeOn(second, p);
    // The click hint appears when both patches are on, because peeling them is the next thing to
    // do.
    if (first && second && first->getOpacity() == 255 && second->getOpacity() == 255)
        HeadManager::getInstance()->addClickHead(first, HEAD_CENTER, "");
}

// Plucks at most one hair per move. The copy stays visible, so one pick-up can pluck several. A
// plucked hair drops to 254 at once and fades to 0, so the test for 255 passes it over from then
// on.
void MaskToolView::workTweezers(const ge::Vec2& p) {
    MaskFace* screen = getMaskView();
    ge::Node* hairs = screen ? screen->getUINode()->getChildByName("zamei") : nullptr;
    if (!hairs) return;
    for (ge::Node* hair : hairs->getChildren()) {
        if (hair->getOpacity() != 255 || !getIsClickNode(hair, p)) continue;
        hair->setOpacity(254);
        ge::Vec2 at = hair->getPosition();
        hair->runAction(ge::Spawn::create(
            {ge::MoveTo::create(1.f, at - ge::Vec2(0, 100)), ge::FadeTo::create(1.f, 0)}));
        if (ge::Sprite* copy = getDropingView())
            copy->runAction(ge::Animate::create(
                {"ss_1/ss_shiyong/ss_niezi2.png", "ss_1/ss_shiyong/ss_niezi1.png"}, 0.3f, 1));
        SoundManager::getInstance()->onPlayEffect("jiandao.mp3");
        return;
    }
}

// Undoes what onToolDropBegan started, following the same table flags: the stroke for painting
// tools and the loop sound for those that have one. The drop node's name is read before onDropEnd
// finishes the drag.
void MaskToolView::onToolDropEnded(ge::Touch* touch) {
    if (!getDropNode()) return;
    onDecodeEnd();
    int index = findMaskTool(getDropNode()->getName());
    if (index >= 0) {
        const MASK_TOOL& tool = getMaskTools()[index];
        if (tool.paints) DrawManager::getInstance()->onDrawEnd();
        if (tool.loopSound) SoundManager::getInstance()->onStopLoopEffect(tool.loopSound);
    }
    onDropEnd(touch);
}

void MaskToolView::onToolClick(ge::Touch*) {
    onInitTool();
    onToolClickJump();
}

void MaskToolView::onDecodePage() {
    static const char* const kLayers[][2] = {{"ximiannai", kFoamStart},
                                             {"shuangfushui", kTonerStart},
                                             {"mianmo", kMaskStart},
                                             {"jinghuaye", kEssenceStart}};
    // The draw manager is cleared for all four pictures before the sprites get their start
    // textures back. A layer missing from the face is skipped in the second loop.
    for (const auto& layer : kLayers) DrawManager::getInstance()->onClearDrawImage(layer[1]);
    for (const auto& layer : kLayers)
        if (auto* sprite = dynamic_cast<ge::Sprite*>(getFace(layer[0])))
            sprite->setTexture(layer[1]);
}

// One unused tool is enough to leave. The visible next button then serves as the "done" mark, so
// later releases do not add another celebration. The button is shown even if the celebration
// cannot be created.
void MaskToolView::onDecodeEnd() {
    for (bool used : used_)
        if (!used) return;
    if (nextButtonVisible()) return;
    if (StepEndView* celebration = StepEndView::create()) addChild(celebration);
    ButtonLayer::getInstance()->setNextVisible(true);
}

}  // namespace vg
