/*
 * Assembles the makeup screen and links its parts: the brush bar and the item cells reach each
 * other and the face through this view. Bar and strip have to be its direct children, because they
 * are traced back to it with getParent(). The layout and the looks come first and the bars follow
 * after a delay, so until then both bar pointers are null and their users test for that.
 */
#include "game/beauty/MakeUpView.h"

#include "engine/Actions.h"
#include "engine/Sprite.h"
#include "game/beauty/MakeUpGirl.h"
#include "game/beauty/MakeUpListView.h"
#include "game/beauty/MakeUpToolView.h"
#include "game/paint/DrawManager.h"

namespace vg {

MakeUpView::MakeUpView() : girl_(MakeUpFirstGirl::getInstance()) {}

void MakeUpView::onRun() {
    addBgLayout("2_bj.csb");
    addUILayout(girl_->getLayoutFile(), ALIGN_BOTTOM_CENTER);
    girl_->addLooks(this);
    runAction(ge::Sequence::create(
        {ge::DelayTime::create(1.5f), ge::CallFunc::create([this] { addBars(); })}));
}

void MakeUpView::addBars() {
    if ((toolView_ = createToolView())) {
        addChild(toolView_);
        toolView_->addComeAction(TOOL_COME_DOWN);
    }
    if ((listView_ = createListView())) {
        addChild(listView_);
        // Stays hidden until onAddList is given a kind that has a row.
        listView_->setVisible(false);
    }
}

// Called from the delayed addBars and not from the constructor, so a subclass's override is the
// one that runs.
MakeUpToolView* MakeUpView::createToolView() {
    return MakeUpToolView::create();
}

MakeUpListView* MakeUpView::createListView() {
    return MakeUpListView::create();
}

bool MakeUpView::pickLook(int style, int n) {
    // A true result ends the cell's onClick; false lets it go on to the painted layers.
    return girl_->onPickLook(this, style, n);
}

void MakeUpView::onAddList(MAKEUP_LIST kind) {
    if (listView_) listView_->onAddList(kind);
}

ge::Sprite* MakeUpView::getLayer(const std::string& name) {
    ge::Node* face = getUINode() ? getUINode()->getChildByName("face") : nullptr;
    return face ? dynamic_cast<ge::Sprite*>(face->getChildByName(name)) : nullptr;
}

void MakeUpView::resetLayer(const MAKEUP_LAYER& layer) {
    std::string start = girl_->getStartPicture(layer);
    if (ge::Sprite* sprite = getLayer(layer.name)) sprite->setTexture(start);
    // Painting is filed under the starting picture's name, so it can be cleared even when the
    // sprite is not found.
    DrawManager::getInstance()->onClearDrawImage(start);
}

}  // namespace vg
