#include "game/shell/BaseView.h"

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Ease.h"
#include "engine/Sprite.h"
#include "engine/TouchArea.h"
#include "game/shell/ReaderManager.h"
#include "game/shell/ScreenFit.h"
#include "game/state/SoundManager.h"

namespace vg {

namespace {

const char* const TICK_KEY = "updateEffect";

/// The hit tests' shared precondition: the node is really on show.
bool isTouchable(ge::Node* node) {
    return node && node->isVisible() && node->getOpacity() != 0 &&
           ScreenFit::getScreenNodeVisible(node);
}

// A bounding box is given in the parent's space, so the touch point must be brought there first; a
// node without a parent is compared in world space.
ge::Vec2 toParentSpace(ge::Node* node, const ge::Vec2& world) {
    return node->getParent() ? node->getParent()->convertToNodeSpace(world) : world;
}

/// Runs a touch handler with the view and its listener kept alive, since a handler may
/// switch screens and so remove the view that is answering.
template <class Call>
auto guarded(BaseView* view, ge::EventListener* listener, Call call) {
    view->retain();
    listener->retain();
    // Held in a local because the releases must follow the handler; after them the view may be
    // gone and is not touched again.
    auto result = call();
    listener->release();
    view->release();
    return result;
}

}  // namespace

BaseView::~BaseView() = default;

bool BaseView::init() {
    if (!ge::Node::init()) return false;
    // Called from init() and not from the constructor, where a subclass's override would not be
    // reached.
    onRun();
    return true;
}

ge::EventListenerTouchOneByOne* BaseView::makeTouchListener() {
    ge::EventListenerTouchOneByOne* l = ge::EventListenerTouchOneByOne::create();
    // A touch that onTouchBegan claims with true is kept from the views behind; with false it
    // travels on.
    l->setSwallowTouches(true);
    l->onTouchBegan = [this, l](ge::Touch* t, ge::Event* e) {
        return guarded(this, l, [&] { return onTouchBegan(t, e); });
    };
    l->onTouchMoved = [this, l](ge::Touch* t, ge::Event* e) {
        // guarded() stores and returns a result, so handlers without one wrap their call and
        // return a dummy true.
        guarded(this, l, [&] {
            onTouchMoved(t, e);
            return true;
        });
    };
    l->onTouchEnded = [this, l](ge::Touch* t, ge::Event* e) {
        guarded(this, l, [&] {
            onTouchEnded(t, e);
            return true;
        });
    };
    l->onTouchCancelled = [this, l](ge::Touch* t, ge::Event* e) {
        guarded(this, l, [&] {
            onTouchCancelled(t, e);
            return true;
        });
    };
    return l;
}

void BaseView::onEnter() {
    ge::EventDispatcher* events = ge::Director::getInstance()->getEventDispatcher();
    // A listener left from an earlier enter is removed first, so that one touch is not answered
    // twice.
    if (baseListener_) events->removeEventListener(baseListener_);
    baseListener_ = makeTouchListener();
    events->addEventListenerWithSceneGraphPriority(baseListener_, this);
    schedule([this](float dt) { updateEffect(dt); }, 0.05f, REPEAT_FOREVER, 0.f, TICK_KEY);
    ge::Node::onEnter();
}

void BaseView::onExit() {
    unschedule(TICK_KEY);
    if (baseListener_) {
        ge::Director::getInstance()->getEventDispatcher()->removeEventListener(baseListener_);
        // Cleared so that the next onEnter does not remove a listener the dispatcher has already
        // let go.
        baseListener_ = nullptr;
    }
    ge::Node::onExit();
}

void BaseView::updateEffect(float) {
    ++effectTick_;
}

void BaseView::onRun() {}

bool BaseView::onTouchBegan(ge::Touch*, ge::Event*) {
    return false;
}

void BaseView::onTouchMoved(ge::Touch*, ge::Event*) {}

void BaseView::onTouchEnded(ge::Touch*, ge::Event*) {}

void BaseView::onTouchCancelled(ge::Touch* touch, ge::Event* event) {
    // A cancelled touch ends like a lifted one unless a subclass overrides this.
    onTouchEnded(touch, event);
}

void BaseView::onPlayEffect(const std::string& name) {
    // Ten ticks of 0.05 s put about half a second between two effects of one view; requests in
    // between are dropped, not queued.
    if (effectTick_ < 10) return;
    effectTick_ = 0;
    SoundManager::getInstance()->onPlayEffect(name);
}

ge::Node* BaseView::getYingZi(ge::Node* node) {
    if (!node || !node->getParent()) return nullptr;
    for (ge::Node* sibling : node->getParent()->getChildren()) {
        // The match needs both the name and the same tag, so several nodes under one parent can
        // each have their own partner.
        if (sibling->getName() == "yingzi" && sibling->getTag() == node->getTag()) return sibling;
    }
    return nullptr;
}

ge::Node* BaseView::addBgLayout(const std::string& file) {
    ge::Node* bg = ReaderManager::getNodeFromStudio(file, ALIGN_CENTER, SCALE_BIG, 768, 1024);
    addChild(bg);
    setUIBgNode(bg);
    return bg;
}

ge::Node* BaseView::addUILayout(const std::string& file, ALIGNTYPE align) {
    ge::Node* ui = ReaderManager::getNodeFromStudio(file, align, SCALE_SMALL, 768, 1024);
    addChild(ui);
    setUINode(ui);
    return ui;
}

void BaseView::addGrayLayer() {
    ge::Sprite* gray = ge::Sprite::create("common/hui.png");
    if (!gray) return;
    gray->setName("grayLayer");
    addChild(gray);
    gray->setWindowFit(ScreenFit::stretchOverWindow);
    gray->setOpacity(0);
    gray->runAction(ge::FadeTo::create(0.5f, 255));
}

bool BaseView::getIsClickNode(ge::Node* node, const ge::Vec2& point) {
    // A small picture still takes a fingertip's tap.
    return isTouchable(node) && ge::isInTouchArea(*node, point);
}

bool BaseView::getIsClickNodeRect(ge::Node* node, const ge::Vec2& point, float size) {
    if (!isTouchable(node)) return false;
    ge::Vec2 p = toParentSpace(node, point);
    // A square of side `size` around the touch makes small nodes easier to hit: at (100, 100) with
    // size 40 it spans 80 to 120 on both axes.
    ge::Rect square(p.x - size * 0.5f, p.y - size * 0.5f, size, size);
    return square.intersectsRect(node->getBoundingBox());
}

void BaseView::addSUINode(ge::Node* view, ADD_UI_TYPE type) {
    if (!view) return;
    addChild(view);
    BaseView* popup = dynamic_cast<BaseView*>(view);
    ge::Node* ui = popup ? popup->getUINode() : nullptr;
    if (!ui) return;
    if (type == ADD_UI_SCALE) {
        float sx = ui->getScaleX(), sy = ui->getScaleY();
        ui->setScale(0.f);
        // The fit once more at the end, in case the window changed while it grew.
        ui->runAction(
            ge::Sequence::create({ge::EaseBackOut::create(ge::ScaleTo::create(0.5f, sx, sy)),
                                  ge::CallFunc::create([ui] { ui->applyWindowFit(); })}));
    } else if (type == ADD_UI_CHILDREN) {
        popInChildren(ui);
    }
}

void BaseView::popInChildren(ge::Node* ui) {
    const auto& children = ui->getChildren();
    for (size_t k = 0; k < children.size(); ++k) {
        ge::Node* child = children[k];
        float sx = child->getScaleX(), sy = child->getScaleY();
        child->setScale(0.f);
        if (k == 0) {
            child->runAction(ge::EaseBackOut::create(ge::ScaleTo::create(0.5f, sx, sy)));
            continue;
        }
        // The others follow once the first child has had its 0.5 s, 0.15 s apart: children 1, 2
        // and 3 start at 0.5, 0.65 and 0.8 s.
        child->runAction(
            ge::Sequence::create({ge::DelayTime::create(0.5f + (k - 1) * 0.15f),
                                  ge::EaseBackOut::create(ge::ScaleTo::create(0.3f, sx, sy))}));
    }
}

namespace {

/// The end of a close: the callback, then the view leaves its parent. The view is kept
/// alive meanwhile, because the callback may remove it already.
std::function<void()> finishClose(ge::Node* view, const std::function<void()>& callback) {
    // The callback is copied into the closure, because the caller's reference may be gone when the
    // animation ends.
    return [view, callback] {
        view->retain();
        if (callback) callback();
        // The parent is tested because the callback may already have taken the view out.
        if (view->getParent()) view->removeFromParent();
        view->release();
    };
}

ge::FiniteTimeAction* shrink(float seconds) {
    return ge::EaseBackIn::create(ge::ScaleTo::create(seconds, 0.f));
}

}  // namespace

void BaseView::removeSUINode(ge::Node* view, ADD_UI_TYPE type,
                             const std::function<void()>& callback) {
    BaseView* popup = dynamic_cast<BaseView*>(view);
    // A null view, one that is no BaseView and one already closing are left alone, and the
    // callback is not called; a double tap on close thus runs it once.
    if (!popup || popup->getIsClose()) return;
    popup->setIsClose(true);
    if (ge::Node* gray = popup->getChildByName("grayLayer")) {
        gray->runAction(ge::FadeTo::create(0.5f, 0));
    }
    ge::Node* ui = popup->getUINode();
    if (type == ADD_UI_SCALE) {
        // With nothing to animate the view closes at once, without waiting for the gray layer to
        // fade.
        if (!ui) return finishClose(view, callback)();
        ui->runAction(ge::Sequence::create(
            {shrink(0.5f), ge::CallFunc::create(finishClose(view, callback))}));
    } else if (type == ADD_UI_CHILDREN) {
        if (!ui) return finishClose(view, callback)();
        shrinkChildren(popup, ui, callback);
    }
}

// Plays popInChildren backwards, the last child first and child 0 at the end. With four children,
// 3, 2 and 1 start at 0, 0.15 and 0.3 s; child 0 starts at 2 * 0.15 + 0.3 = 0.6 s, when child 1 is
// done, and takes 0.5 s.
void BaseView::shrinkChildren(BaseView* view, ge::Node* ui, const std::function<void()>& callback) {
    const auto& children = ui->getChildren();
    const int n = static_cast<int>(children.size());
    for (int k = 0; k < n; ++k) {
        ge::Node* child = children[k];
        // Tested before k > 0, so that an only child shrinks at once.
        if (k == n - 1) {
            child->runAction(shrink(0.3f));
        } else if (k > 0) {
            child->runAction(
                ge::Sequence::create({ge::DelayTime::create((n - 1 - k) * 0.15f), shrink(0.3f)}));
        } else {
            child->runAction(ge::Sequence::create(
                {ge::DelayTime::create((n - 2) * 0.15f + 0.3f), shrink(0.5f)}));
        }
    }
    // The delay is the end of child 0's shrinking, 2 * 0.15 + 0.8 = 1.1 s for four children. It
    // runs on the view, not on a child, so the close also comes when there are no children.
    view->runAction(ge::Sequence::create({ge::DelayTime::create((n - 2) * 0.15f + 0.8f),
                                          ge::CallFunc::create(finishClose(view, callback))}));
}

}  // namespace vg
