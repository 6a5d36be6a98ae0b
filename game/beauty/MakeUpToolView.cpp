/*
 * Turns touches on the brush bar into painting on the face. A pull finds the brush from the
 * touched node, opens its item list and begins a stroke; moves paint from the tip of the floating
 * copy, and the release ends the stroke. Between these calls the drop node is the bar's record of
 * the brush in use, and each step finds the table row again by that node's name. Lists and layers
 * are reached through the parent, which has to be a MakeUpFace for either to work.
 */
#include "game/beauty/MakeUpToolView.h"

#include <cmath>

#include "engine/Actions.h"
#include "game/beauty/MakeUpFace.h"
#include "game/beauty/MakeUpGirl.h"
#include "game/paint/DrawManager.h"
#include "game/shell/ReaderManager.h"

namespace vg {

namespace {
// The lash wands and the lipstick are held tilted: both offsets follow the copy's height.
const float kWandReach = static_cast<float>(M_PI * std::atan(1.0 / 6.0));

struct TAP_LIST {
    const char* node;
    MAKEUP_LIST kind;
};
const TAP_LIST kTapLists[] = {{"yanjing", MAKEUP_LIST_YANJING},
                              {"toufa", MAKEUP_LIST_TOUFA},
                              {"erhuan", MAKEUP_LIST_ERHUAN},
                              {"toushi", MAKEUP_LIST_TOUSHI}};
}  // namespace

MakeUpToolView::MakeUpToolView() : MakeUpToolView(MakeUpFirstGirl::getInstance()) {}

MakeUpToolView::MakeUpToolView(const MakeUpGirl* girl) : girl_(girl) {
    setDropType(TOOL_DROP_PULL);
    setCurrentPage(1);
    setLastPage(1);
}

void MakeUpToolView::onRun() {
    ge::Node* ui =
        ReaderManager::getNodeFromStudio("2_ui.csb", ALIGN_BOTTOM_CENTER, SCALE_FULL_X, 768, 1024);
    if (ui) {
        addChild(ui);
        setUINode(ui);
    }
    setMaxPage(6);
    onInitPage(false);
}

void MakeUpToolView::onExit() {
    // These are starting pictures, the kind of name onToolDropMoved gives to onDrawImage, so the
    // painting filed under them is dropped when the bar goes away.
    for (const std::string& picture : girl_->getLeavingPictures())
        DrawManager::getInstance()->onClearDrawImage(picture);
    MoveToolView::onExit();
}

MakeUpFace* MakeUpToolView::getMakeUpView() {
    // Null while the bar has no parent or the parent is another kind of node, so callers test the
    // result.
    return dynamic_cast<MakeUpFace*>(getParent());
}

void MakeUpToolView::openList(int kind) {
    if (MakeUpFace* screen = getMakeUpView()) screen->onAddList(static_cast<MAKEUP_LIST>(kind));
}

ge::Node* MakeUpToolView::getBrushNode(const MAKEUP_BRUSH& brush) {
    // The search goes through the brush's own page from the table, not the current page, so a
    // brush is found whichever page is showing.
    ge::Node* tools = getToolNode();
    ge::Node* page = tools ? tools->getChildByName(brush.page) : nullptr;
    return page ? page->getChildByName(brush.node) : nullptr;
}

bool MakeUpToolView::onToolDropBegan(ge::Touch* touch) {
    ge::Node* touched = getClickNode();
    const MAKEUP_BRUSH* brush = touched ? MakeUpTable::findBrush(touched->getName()) : nullptr;
    if (!brush) return false;
    openList(brush->list);
    onInitTool();
    // A bottle or palette hands over its brush.
    ge::Node* drop = touched->getName() == brush->node ? touched : getBrushNode(*brush);
    // If the page lacks the brush, the bottle itself becomes the drop node. findBrush accepts
    // bottle names too, so the moves and the release still find the same row.
    setDropNode(drop ? drop : touched);
    onDropBegin(touch, "", false, 0, 1.2f, false);
    ge::Sprite* copy = getDropingView();
    if (brush->swings && copy) {
        // Ends whatever the copy is already running, so no earlier rotation competes with the tilt
        // to -30 degrees.
        copy->stopAllActions();
        copy->runAction(ge::RotateTo::create(0.3f, -30));
    }
    DrawManager::getInstance()->onDrawBegan(touch->getLocation());
    return true;
}

// The painting point is the touch with x lowered and y raised by a share of the copy's scaled
// size, so it stays at the tip when the copy is enlarged. For a copy 50 wide and 200 high touched
// at (300, 400), a pencil paints at (260, 560), a brush at (285, 560) and a wand, whose reach is
// about 0.519 of the height, near (196, 504). Without a copy the touch itself is used.
ge::Vec2 MakeUpToolView::brushPoint(const MAKEUP_BRUSH& brush, const ge::Vec2& t) {
    ge::Sprite* copy = getDropingView();
    if (!copy) return t;
    float w = copy->getContentSize().width * copy->getScaleX();
    float h = copy->getContentSize().height * copy->getScaleY();
    switch (brush.point) {
        case MAKEUP_POINT_PENCIL:
            return ge::Vec2(t.x - 0.8f * w, t.y + 0.8f * h);
        case MAKEUP_POINT_BRUSH:
            return ge::Vec2(t.x - 0.3f * w, t.y + 0.8f * h);
        default:
            return ge::Vec2(t.x - kWandReach * h, t.y + kWandReach * h);
    }
}

void MakeUpToolView::onToolDropMoved(ge::Touch* touch) {
    if (!getDropNode()) return;
    const MAKEUP_BRUSH* brush = MakeUpTable::findBrush(getDropNode()->getName());
    MakeUpFace* screen = getMakeUpView();
    const MAKEUP_LAYER* layer = brush ? MakeUpTable::findLayer(brush->layer) : nullptr;
    if (layer && screen) {
        ge::Vec2 p = brushPoint(*brush, touch->getLocation());
        ge::Sprite* sprite = screen->getLayer(layer->name);
        DrawManager::getInstance()->onDrawImage(sprite, p, girl_->getStartPicture(*layer),
                                                girl_->getSourcePicture(*brush), DRAW_COPY,
                                                brush->radius, true);
        // The test uses the brush tip and not the finger, so the sound plays only while the tip is
        // over the layer.
        if (getIsClickNode(sprite, p)) onPlayEffect("shua.mp3");
    }
    // Reached even when there is no layer or screen to paint on, so the drag itself goes on.
    onDropMove(touch);
}

void MakeUpToolView::onToolDropEnded(ge::Touch* touch) {
    if (!getDropNode()) return;
    // Closes the stroke begun with onDrawBegan in onToolDropBegan.
    if (MakeUpTable::findBrush(getDropNode()->getName())) DrawManager::getInstance()->onDrawEnd();
    onDropEnd(touch);
}

void MakeUpToolView::onToolClick(ge::Touch*) {
    onInitTool();
    onToolClickJump();
    ge::Node* node = getClickNode();
    if (!node) return;
    // These four tools have lists but no brush row, so findBrush below would not know them.
    for (const TAP_LIST& tap : kTapLists)
        if (node->getName() == tap.node) return openList(tap.kind);
    if (const MAKEUP_BRUSH* brush = MakeUpTable::findBrush(node->getName())) openList(brush->list);
}

void MakeUpToolView::onDecodePage() {
    onInitTool();
    // This kind has no row, so the strip hides and also forgets the last kind; without that,
    // asking for the same list again would be ignored.
    openList(MAKEUP_LIST_NONE);
}

void MakeUpToolView::updateTip(int listKind) {
    const MAKEUP_BRUSH* brush = MakeUpTable::findBrushByList(listKind);
    ge::Node* node = brush ? getBrushNode(*brush) : nullptr;
    auto* tip = node ? dynamic_cast<ge::Sprite*>(node->getChildByName("tou")) : nullptr;
    // Reads the stored value, so it has to be set before this call. A list kind without a brush,
    // or a brush without a "tou" sprite, changes nothing.
    if (tip) tip->setTexture(MakeUpTable::getTipPicture(*brush));
}

// This and the nine methods after it are shortcuts to updateTip, one for each brush row.
void MakeUpToolView::addMeiBi1() {
    updateTip(MAKEUP_LIST_MEIMAO1);
}
void MakeUpToolView::addMeiBi2() {
    updateTip(MAKEUP_LIST_MEIMAO2);
}
void MakeUpToolView::addMeiBi3() {
    updateTip(MAKEUP_LIST_MEIMAO3);
}
void MakeUpToolView::addJieMao1() {
    updateTip(MAKEUP_LIST_JIEMAO1);
}
void MakeUpToolView::addJieMao2() {
    updateTip(MAKEUP_LIST_JIEMAO2);
}
void MakeUpToolView::addJieMao3() {
    updateTip(MAKEUP_LIST_JIEMAO3);
}
void MakeUpToolView::addYanYing() {
    updateTip(MAKEUP_LIST_YANYING);
}
void MakeUpToolView::addYanXian() {
    updateTip(MAKEUP_LIST_YANXIAN);
}
void MakeUpToolView::addSaiHong() {
    updateTip(MAKEUP_LIST_SAIHONG);
}
void MakeUpToolView::addKouHong() {
    updateTip(MAKEUP_LIST_KOUHONG);
}

}  // namespace vg
