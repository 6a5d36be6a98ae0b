/*
 * Handles touches on a bar whose "tool" node holds groups of tools, and keeps the home places and
 * box looks of those tools. onTouchBegan picks the click node; when onToolDropBegan accepts a
 * drag, the click node is cleared, and from then on a null click node sends moves and the end to
 * the drop hooks. A touch that keeps its click node may end as a click. onEnter records the home
 * places once, and onInitTool later puts the tools back from that record.
 */
#include "game/tools/ToolView.h"

#include <cstdlib>

#include "engine/Actions.h"
#include "engine/Ease.h"
#include "game/ads/LockManager.h"
#include "game/shell/ScreenFit.h"
#include "game/state/SoundManager.h"

namespace vg {

namespace {

bool endsWith(const std::string& name, const std::string& suffix) {
    return name.size() >= suffix.size() &&
           name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// The name without its last `count` characters (empty when it is shorter).
std::string dropLast(const std::string& name, size_t count) {
    return name.size() > count ? name.substr(0, name.size() - count) : std::string();
}

std::string lastChars(const std::string& name, size_t count) {
    return name.size() >= count ? name.substr(name.size() - count) : std::string();
}

}  // namespace

ToolView::ToolView() = default;

bool ToolView::onToolDropBegan(ge::Touch* touch) {
    return false;
}
void ToolView::onToolDropMoved(ge::Touch* touch) {}
void ToolView::onToolDropEnded(ge::Touch* touch) {}
void ToolView::onToolClick(ge::Touch* touch) {}
// NOLINTNEXTLINE(performance-unnecessary-value-param): a signature for the views to override
void ToolView::onCloseHeZi(std::string name) {}
bool ToolView::getIsVertical() {
    return isVertical_;
}
void ToolView::setIsVertical(bool vertical) {
    isVertical_ = vertical;
}
TOOL_DROP_TYPE ToolView::getDropType() {
    return dropType_;
}
void ToolView::setDropType(TOOL_DROP_TYPE type) {
    dropType_ = type;
}

ge::Node* ToolView::getToolNode() {
    return getUINode() ? getUINode()->getChildByName("tool") : nullptr;
}

void ToolView::onEnter() {
    setDropType(TOOL_DROP_TOUCH);
    DropView::onEnter();
    if (!positionsRecorded_) recordToolPositions();
}

void ToolView::recordToolPositions() {
    // Set before the layout is checked, so the record is made on the first onEnter or not at all.
    // A later onEnter must not take moved tools for tools at home.
    positionsRecorded_ = true;
    ge::Node* tool = getToolNode();
    if (!tool) return;
    for (ge::Node* group : tool->getChildren()) {
        for (ge::Node* child : group->getChildren()) {
            toolPositions_.push_back({group->getName() + child->getName(), child->getTag(),
                                      child->getPosition(), child->getRotation()});
            LockManager::getInstance()->addNodeLock(child);
        }
    }
}

const TOOLPOSITION* ToolView::findToolPosition(ge::Node* child) {
    if (!child || !child->getParent()) return nullptr;
    // The key is built as in recordToolPositions. It holds the parent's name, so a node moved
    // under a parent of another name finds no home here.
    const std::string name = child->getParent()->getName() + child->getName();
    for (const TOOLPOSITION& record : toolPositions_) {
        if (record.name == name && record.tag == child->getTag()) return &record;
    }
    return nullptr;
}

bool ToolView::onTouchBegan(ge::Touch* touch, ge::Event* event) {
    if (getIsClose()) return false;
    const ge::Vec2 location = touch->getLocation();
    touchStart_ = location;
    setClickNode(nullptr);
    ge::Node* tool = getToolNode();
    if (!tool) return false;
    for (ge::Node* group : tool->getChildren()) {
        const auto& children = group->getChildren();
        // Goes from the last child to the first, so where tools of one group overlap, the later
        // one gets the touch.
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            ge::Node* child = *it;
            if (child->getName() == "noclick" || child->getName() == "yingzi") continue;
            if (!getIsClickNode(child, location)) continue;
            // Set before onToolDropBegan, so that the hook can ask which tool was touched.
            setClickNode(child);
            // A locked tool never reaches the drag hook. It stays the click node, and its touch
            // can still end in onClickNodeLock.
            if (dropType_ == TOOL_DROP_TOUCH && !LockManager::getInstance()->getNodeIsLock(child) &&
                onToolDropBegan(touch))
                setClickNode(nullptr);
            return true;
        }
    }
    return false;
}

bool ToolView::isPulledOut(const ge::Vec2& location) {
    // The distance grows with the screen: at a scale of 1.5 the finger has to travel 90. A
    // vertical bar is left towards smaller x, a horizontal one upwards.
    const float pull = 60.f * ScreenFit::getScreenSmallScale(768, 1024);
    if (isVertical_) return touchStart_.x - location.x >= pull;
    return location.y - touchStart_.y >= pull;
}

void ToolView::onTouchMoved(ge::Touch* touch, ge::Event* event) {
    ge::Node* node = getClickNode();
    // No click node means that the drag has begun, so the pull test below is not repeated during
    // it.
    if (!node) {
        onToolDropMoved(touch);
        return;
    }
    if (node->getName() == "bg" || dropType_ != TOOL_DROP_PULL) return;
    if (!isPulledOut(touch->getLocation())) return;
    if (LockManager::getInstance()->getNodeIsLock(node)) return;
    if (onToolDropBegan(touch)) setClickNode(nullptr);
}

void ToolView::onTouchEnded(ge::Touch* touch, ge::Event* event) {
    ge::Node* node = getClickNode();
    if (!node) {
        onToolDropEnded(touch);
        return;
    }
    const ge::Vec2 end = touch->getLocation();
    const int dx = int(end.x - touchStart_.x);
    const int dy = int(end.y - touchStart_.y);
    // Up to 50 on either axis still counts as a click, tested per axis and after cutting the
    // fraction: (50, 50) and 50.9 pass, 51 does not.
    if (std::abs(dx) > 50 || std::abs(dy) > 50 || node->getName() == "bg") return;
    SoundManager::getInstance()->onPlayEffect("click_btn.mp3");
    if (LockManager::getInstance()->getNodeIsLock(node)) {
        LockManager::getInstance()->onClickNodeLock(node, true);
        return;
    }
    onToolClick(touch);
}

void ToolView::addComeAction(TOOL_COME_ROTAION rotation) {
    stopAllActions();
    setWindowFit(nullptr);  // on its way in, to (0, 0) in any window
    if (rotation == TOOL_COME_RIGHT) {
        setVisible(true);
        // Only the sliding axis is set. At a full scale of 1.25 the bar starts at x 500, and the
        // move to (0, 0) also brings the other axis home.
        setPositionX(ScreenFit::getScreenFullScaleX(768) * 400.f);
    } else if (rotation == TOOL_COME_DOWN) {
        setVisible(true);
        setPositionY(ScreenFit::getScreenFullScaleY(1024) * -400.f);
    } else {
        return;
    }
    runAction(ge::EaseBackOut::create(ge::MoveTo::create(0.5f, ge::Vec2(0.f, 0.f))));
}

void ToolView::addExitAction(TOOL_COME_ROTAION rotation) {
    // Makes onTouchBegan refuse touches while the bar slides out; the callback at the end lifts
    // this again.
    setIsClose(true);
    stopAllActions();
    ge::Vec2 target;
    if (rotation == TOOL_EXIT_RIGHT) {
        target = ge::Vec2(ScreenFit::getScreenFullScaleX(768) * 400.f, 0.f);
    } else if (rotation == TOOL_EXIT_DOWN) {
        target = ge::Vec2(0.f, ScreenFit::getScreenFullScaleY(1024) * -400.f);
    } else {
        return;
    }
    // Starts the slide from home even when a come slide was cut short by stopAllActions.
    setPosition(0.f, 0.f);
    const bool right = rotation == TOOL_EXIT_RIGHT;
    runAction(ge::Sequence::create(
        {ge::EaseBackIn::create(ge::MoveTo::create(0.5f, target)),
         ge::CallFunc::create([this, right] {
             setIsClose(false);
             setVisible(false);
             // Out of sight by as much as the window is wide or high, whatever window comes.
             setWindowFit([right](ge::Node* self) {
                 self->setPosition(
                     right ? ge::Vec2(ScreenFit::getScreenFullScaleX(768) * 400.f, 0.f)
                           : ge::Vec2(0.f, ScreenFit::getScreenFullScaleY(1024) * -400.f));
             });
         })}));
}

// Running actions are stopped first, as an endless swing or hop would otherwise move the tool off
// its restored place. Children without a matching record become visible and opaque but keep their
// place and colour.
void ToolView::onInitTool() {
    if (ge::Node* tool = getToolNode()) {
        for (ge::Node* group : tool->getChildren()) {
            for (ge::Node* child : group->getChildren()) {
                child->stopAllActions();
                child->setVisible(true);
                child->setOpacity(255);
                const std::string name = group->getName() + child->getName();
                for (const TOOLPOSITION& record : toolPositions_) {
                    if (record.name != name || record.tag != child->getTag()) continue;
                    child->setPosition(record.position);
                    child->setRotation(record.rotation);
                    child->setColor(ge::Color3B::WHITE);
                }
            }
        }
    }
    // Has to come last: the loop has made the open and the closed look of the boxes visible
    // together, and this picks one.
    onDecodeHeZiState(nullptr);
}

// Touching "box1_guan" gives open "box1" and g "guan", so "box1_kai" shows and "box1_guan" hides.
// Touching "box1_kai" gives open "box1" and k "kai", which turns both round again. Any other node
// leaves open empty, which closes the boxes.
void ToolView::onDecodeHeZiState(ge::Node* box) {
    std::string k, g, open;
    if (box && box->getName().size() >= 5) {
        const std::string& name = box->getName();
        k = lastChars(name, 3);
        g = lastChars(name, 4);
        if (k == "kai") open = dropLast(name, 4);
        if (g == "guan") {
            open = dropLast(name, 5);
            // Written only when a closed look is touched, so the name of the last opened box
            // remains after it closes.
            currentHeZi_ = open;
        }
    }
    ge::Node* tool = getToolNode();
    if (!tool) return;
    for (ge::Node* group : tool->getChildren()) {
        for (ge::Node* child : group->getChildren()) decodeBoxLook(child, open, k, g);
    }
}

void ToolView::decodeBoxLook(ge::Node* child, const std::string& open, const std::string& k,
                             const std::string& g) {
    const std::string& name = child->getName();
    // Shorter names cannot carry a look's ending. They return before the shadow is matched to the
    // tool as well.
    if (name.size() < 4) return;
    if (endsWith(name, "kai")) {
        child->setVisible(dropLast(name, 4) == open && k != "kai");
    } else if (endsWith(name, "guan")) {
        // A closed look hides only when its own box was touched in the closed state; the closed
        // looks of other boxes come back, so one box at most is open.
        child->setVisible(dropLast(name, 5) != open || g != "guan");
    }
    if (ge::Node* shadow = getYingZi(child)) shadow->setVisible(child->isVisible());
}

}  // namespace vg
