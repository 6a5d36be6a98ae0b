/*
 * Turns the tool bar into pages that follow the finger sideways and settle when it lifts.
 * ToolView's handlers run first and decide whether a tool is dragged out of the bar; while a click
 * node remains, the movement scrolls the bar instead. onInitPage brings the bar, the dots and the
 * page hook in line with currentPage_, so call it after the page setters, which only store a
 * number.
 */
#include "game/tools/MoveToolView.h"

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Sprite.h"

namespace vg {

namespace {
constexpr float kPageWidth = 768.f;
}

void MoveToolView::onDecodePage() {}
int MoveToolView::getMaxPage() {
    return maxPage_;
}
void MoveToolView::setMaxPage(int pages) {
    maxPage_ = pages;
}
int MoveToolView::getCurrentPage() {
    return currentPage_;
}
void MoveToolView::setCurrentPage(int page) {
    currentPage_ = page;
}
int MoveToolView::getLastPage() {
    return lastPage_;
}
void MoveToolView::setLastPage(int page) {
    lastPage_ = page;
}

void MoveToolView::onEnter() {
    ToolView::onEnter();
    // Has to follow the base call, which sets TOOL_DROP_TOUCH; otherwise a mere touch on a tool
    // could start a drag and leave no swipe.
    setDropType(TOOL_DROP_PULL);
}

bool MoveToolView::onTouchBegan(ge::Touch* touch, ge::Event* event) {
    if (ToolView::onTouchBegan(touch, event)) return true;
    if (getIsClose()) return false;
    ge::Node* bg = getUINode() ? getUINode()->getChildByName("bg") : nullptr;
    if (!getIsClickNode(bg, touch->getLocation())) return false;
    setClickNode(bg);
    return true;
}

void MoveToolView::onTouchMoved(ge::Touch* touch, ge::Event* event) {
    const bool hadClickNode = getClickNode() != nullptr;
    ToolView::onTouchMoved(touch, event);
    ge::Node* tool = getToolNode();
    if (!tool) return;
    if (getClickNode()) {
        ge::Node* page = tool->getChildByName("tool" + std::to_string(currentPage_));
        const float pageX = page ? page->getPositionX() : 0.f;
        const float scaleX = getUINode()->getScaleX();
        // Taking off the page's own x starts the bar from its resting place: with page 2 at x 768
        // and scale 1, a finger 100 to the left gives -868.
        tool->setPositionX((touch->getLocation().x - getTouchStartPoint().x) / scaleX - pageX);
    } else if (hadClickNode) {
        onInitPage(true);  // a drag just started: settle the bar back on its page
    }
}

void MoveToolView::onTouchEnded(ge::Touch* touch, ge::Event* event) {
    ToolView::onTouchEnded(touch, event);
    if (!getClickNode()) return;
    const float w = ge::Director::getInstance()->getVisibleSize().width;
    const float endX = touch->getLocation().x;
    const float startX = getTouchStartPoint().x;
    // A swipe must pass a seventh of the visible width, about 110 of 768; after a shorter one
    // onInitPage moves the bar back.
    if (currentPage_ >= 2 && endX > startX && endX - startX > w / 7.f) --currentPage_;
    if (currentPage_ < maxPage_ && endX < startX && startX - endX > w / 7.f) ++currentPage_;
    onInitPage(true);
}

void MoveToolView::onInitPage(bool animated) {
    scrollToPage(animated);
    rebuildPageDots();
    if (lastPage_ != currentPage_) {
        // Stored before the hook runs, so a hook that calls onInitPage for the same page does not
        // set itself off again.
        lastPage_ = currentPage_;
        onDecodePage();
    }
}

void MoveToolView::scrollToPage(bool animated) {
    ge::Node* tool = getToolNode();
    if (!tool) return;
    const ge::Vec2 target((1 - currentPage_) * kPageWidth, 0.f);
    if (animated) {
        tool->stopAllActions();
        tool->runAction(ge::MoveTo::create(0.2f, target));
        return;
    }
    // The first build takes 0.4 s a page: three pages run from -1536 to the target in 1.2 s.
    tool->setPositionX((1 - maxPage_) * kPageWidth);
    tool->stopAllActions();
    tool->runAction(ge::MoveTo::create(maxPage_ * 0.4f, target));
}

void MoveToolView::rebuildPageDots() {
    if (!getUINode()) return;
    if (!pageDots_) {
        pageDots_ = ge::Node::create();
        getUINode()->addChild(pageDots_);
    }
    pageDots_->removeAllChildren();
    for (int i = 1; i <= maxPage_; ++i) {
        ge::Sprite* dot =
            ge::Sprite::create(i == currentPage_ ? "common/page_c.png" : "common/page_n.png");
        if (!dot) continue;
        const ge::Size size = dot->getContentSize();
        // Centres the row: 3 dots 20 wide have a step of 30 and a row of 90, so x is 339, 369 and
        // 399.
        const float x =
            1.5f * size.width * (i - 1) + (kPageWidth - 1.5f * size.width * maxPage_) * 0.5f;
        dot->setPosition(x, 0.75f * size.height);
        pageDots_->addChild(dot);
    }
}

}  // namespace vg
