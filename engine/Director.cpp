/*
 * Runs the stage: it owns the view, the renderer and the event dispatcher, and holds the running
 * scene. While animating, mainLoop advances timers, then actions, then frame hooks, draws when a
 * frame is due and drains the autorelease pool, so objects handed to the pool live to the end of
 * the frame. RunServices is given the same display, scene and listeners, so both must change
 * together. Window size and safe area changes meet in setWindow, which tells the scene and then
 * the hooks. mainLoop does not present what it draws; drawScene does.
 */
#include "engine/Director.h"

#include <algorithm>
#include <cmath>

#include "engine/ActionManager.h"
#include "engine/EventDispatcher.h"
#include "engine/Log.h"
#include "engine/Ref.h"
#include "engine/RenderView.h"
#include "engine/Renderer.h"
#include "engine/RunState.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"
#include "engine/UserDefault.h"

namespace ge {

Director::Director()
    : services_(&RunServices::current()), events_(std::make_unique<EventDispatcher>()) {
    services_->setTargetListeners(events_.get());
    services_->setDisplayMaker([this] { ensureRenderer(); });
    // The frame thread is not whoever asks first (an ad callback may): the host names it.
    // When the run ends, the stage goes first, while every manager its nodes call still lives.
    RunState::current().addTearDownStep([this] { releaseStage(); });
}

Director::~Director() {
    // Textures belong to the renderer: they lose their device part before it goes.
    setRenderView(nullptr);
    // RunServices would otherwise keep a lambda holding this Director and a pointer to its
    // dispatcher, both about to go.
    services_->setDisplayMaker(nullptr);
    services_->setTargetListeners(nullptr);
    services_->setRunningScene(nullptr);
}

void Director::setRenderView(RenderView* view) {
    // The smart pointer takes the view over, so handing in the current one must stop here: reset
    // with the pointer it already holds would delete it and keep it.
    if (view == view_.get()) return;
    const Size before = getVisibleSize();
    if (view_) {
        // Textures belong to the old renderer; drop them before it goes.
        if (renderer_) renderer_->flush();
        TextureCache::getInstance()->removeAllTextures();
        Texture2D::releaseAllDeviceTextures();
        services_->setDisplay(nullptr, nullptr);
        renderer_.reset();
    }
    view_.reset(view);
    if (view) {
        renderer_ = std::make_unique<Renderer>(view->getSDLRenderer());
        renderer_->setTargetSize(view->getPointSize().height, 1.f);
        view->setRedraw([this] { renderScene(); });
    }
    services_->setDisplay(view_.get(), renderer_.get());
    // A view of another size under a running scene is a change of window like any other.
    if (scene_ && getVisibleSize() != before) windowChanged();
}

Renderer* Director::ensureRenderer() {
    if (!renderer_) {
        const Size& size = services_->getPendingWindowSize();
        RenderView* view = RenderView::createHeadless(int(size.width), int(size.height));
        if (!view) {
            logWarningOnce("cannot create a renderer");
            return nullptr;
        }
        setRenderView(view);
    }
    return renderer_.get();
}

Size Director::getVisibleSize() const {
    return services_->getVisibleSize();
}

void Director::setSafeAreaRect(const Rect& rect) {
    Size size = getVisibleSize();
    // In a 400 by 800 window, a rectangle at (0, 34) of size 400 by 722 gives top 800 - 756 = 44,
    // bottom 34 and sides 0, since y counts upwards.
    setSafeAreaInsets(Insets(size.height - rect.getMaxY(), size.width - rect.getMaxX(),
                             rect.getMinY(), rect.getMinX()));
}

Rect Director::getSafeAreaRect() const {
    Size size = getVisibleSize();
    float w = std::max(0.f, size.width - insets_.left - insets_.right);
    float h = std::max(0.f, size.height - insets_.top - insets_.bottom);
    return Rect(insets_.left, insets_.bottom, w, h);
}

bool Director::setWindowSize(const Size& points) {
    return setWindow(points, insets_);
}

void Director::setSafeAreaInsets(const Insets& insets) {
    setWindow(getVisibleSize(), insets);
}

bool Director::setWindow(const Size& points, const Insets& insets) {
    // Written as a negated range test because comparisons with NaN are false, so NaN is refused as
    // well.
    if (!(points.width >= 1.f && points.height >= 1.f && points.width <= 16384.f &&
          points.height <= 16384.f))
        return false;
    // A NaN, infinite or negative inset counts as 0.
    auto clean = [](float v) { return std::isfinite(v) && v > 0.f ? v : 0.f; };
    const Insets next(clean(insets.top), clean(insets.right), clean(insets.bottom),
                      clean(insets.left));
    const Size size(std::round(points.width), std::round(points.height));
    if (size == getVisibleSize() && next == insets_) return true;
    if (size != getVisibleSize()) {
        if (!view_) {
            services_->setPendingWindowSize(size);
        } else {
            if (renderer_) renderer_->flush();
            // A refused resize leaves before insets_ is stored, so the insets stay, the scene is
            // not refitted and no hook runs.
            if (!view_->resize(int(size.width), int(size.height))) return false;
            if (renderer_) renderer_->setTargetSize(size.height, 1.f);
        }
    }
    insets_ = next;
    windowChanged();
    return true;
}

void Director::setWindowChangeHook(const std::string& key, const std::function<void()>& hook) {
    if (hook) {
        windowHooks_[key] = hook;
    } else {
        windowHooks_.erase(key);
    }
}

void Director::windowChanged() {
    services_->noteWindowChange();
    if (scene_) scene_->refitTreeToWindow();
    // A copy: a hook may set another.
    auto hooks = windowHooks_;
    for (auto& entry : hooks) entry.second();
}

void Director::runWithScene(Scene* scene) {
    replaceScene(scene);
}

void Director::replaceScene(Scene* scene) {
    if (!scene || scene == scene_) return;
    scene->retain();
    Scene* old = scene_;
    // The new scene is in place before the old one exits, so code run by onExit or cleanup finds
    // the new one as running; it enters once the old one is cleaned up.
    setScene(scene);
    dropScene(old);
    scene_->onEnter();
}

void Director::setScene(Scene* scene) {
    scene_ = scene;
    services_->setRunningScene(scene);
}

// Gives back the reference taken in replaceScene. Null is accepted, so releaseStage can run again
// with no scene left.
void Director::dropScene(Scene* scene) {
    if (!scene) return;
    if (scene->isRunning()) scene->onExit();
    scene->cleanup();
    // Freed after the frame: the caller may be running inside the old scene.
    scene->autorelease();
}

void Director::mainLoop(float dt) {
    if (animating_) {
        getScheduler()->update(dt);
        getActionManager()->update(dt);
        for (size_t i = 0; i < frameHooks_.size(); ++i) frameHooks_[i]();
        // With drawEvery_ at 2, frames 0, 2 and 4 are drawn, while timers and actions still run in
        // 1 and 3.
        if (view_ && frames_ % drawEvery_ == 0) renderScene();
        ++frames_;
    } else {
        // A stopped game still takes the host's queued calls: one of them starts it again.
        getScheduler()->runFrameTasks();
    }
    AutoreleasePool::getInstance().drain();
}

void Director::drawScene() {
    if (!view_ || !renderer_) return;
    renderScene();
    view_->present();
}

void Director::renderScene() {
    if (!view_ || !renderer_) return;
    renderer_->resetStats();
    renderer_->setTargetSize(view_->getPointSize().height, 1.f);
    renderer_->clearTarget(Color4B(0, 0, 0, 255));
    if (scene_) scene_->visit(*renderer_, DrawContext());
    renderer_->flush();
    lastDrawCalls_ = renderer_->getDrawCalls();
}

void Director::purgeCachedData() {
    TextureCache::getInstance()->removeUnusedTextures();
    for (size_t i = 0; i < purgeHooks_.size(); ++i) purgeHooks_[i]();
}

void Director::addFrameHook(const std::function<void()>& hook) {
    // An empty function is refused, as calling it would throw. Frame and purge hooks outlive
    // reset, unlike the window hooks.
    if (hook) frameHooks_.push_back(hook);
}

void Director::addPurgeHook(const std::function<void()>& hook) {
    if (hook) purgeHooks_.push_back(hook);
}

void Director::releaseStage() {
    Scene* old = scene_;
    // The scene exits while listeners, actions and timers still work; these are cleared
    // afterwards, which also drops what onExit may have added.
    setScene(nullptr);
    dropScene(old);
    events_->removeAllEventListeners();
    getActionManager()->clear();
    getScheduler()->clear();
    // Freeing objects may autorelease others; the second drain takes those.
    AutoreleasePool::getInstance().drain();
    AutoreleasePool::getInstance().drain();
}

void Director::reset() {
    // The stage goes first, so its nodes can give up their textures before the hooks run and the
    // cache is emptied. View and renderer stay.
    releaseStage();
    for (size_t i = 0; i < purgeHooks_.size(); ++i) purgeHooks_[i]();
    TextureCache::getInstance()->removeAllTextures();
    UserDefault::getInstance()->reload();
    interval_ = 1.f / 60.f;
    animating_ = true;
    ending_ = false;
    insets_ = Insets();
    windowHooks_.clear();
    frames_ = 0;
    lastDrawCalls_ = 0;
}

}  // namespace ge
