#include "engine/Director.h"

#include "engine/ActionManager.h"
#include "engine/EventDispatcher.h"
#include "engine/Log.h"
#include "engine/Ref.h"
#include "engine/RenderView.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"
#include "engine/UserDefault.h"

namespace ge {

namespace {
// The game's design size; used as the window size until a view is installed.
const Size kDefaultSize(768.f, 1024.f);
}  // namespace

Director::Director()
    : scheduler_(std::make_unique<Scheduler>()),
      actions_(std::make_unique<ActionManager>()),
      events_(std::make_unique<EventDispatcher>()) {
    // The frame thread is not whoever asks first (an ad callback may): the host names it.
}

Director::~Director() = default;

void Director::setRenderView(RenderView* view) {
    if (view == view_.get()) return;
    if (view_) {
        // Textures belong to the old renderer; drop them before it goes.
        if (renderer_) renderer_->flush();
        TextureCache::getInstance()->removeAllTextures();
        Texture2D::releaseAllDeviceTextures();
        renderer_.reset();
    }
    view_.reset(view);
    if (view) renderer_ = std::make_unique<Renderer>(view->getSDLRenderer());
    if (renderer_) renderer_->setTargetSize(view->getPointSize().height, 1.f);
}

Renderer* Director::ensureRenderer() {
    if (!renderer_) {
        RenderView* view =
            RenderView::createHeadless(int(kDefaultSize.width), int(kDefaultSize.height));
        if (!view) {
            logWarningOnce("cannot create a renderer");
            return nullptr;
        }
        setRenderView(view);
    }
    return renderer_.get();
}

Size Director::getVisibleSize() const {
    return view_ ? view_->getPointSize() : kDefaultSize;
}

void Director::setSafeAreaRect(const Rect& rect) {
    safeArea_ = rect;
    hasSafeArea_ = true;
}

Rect Director::getSafeAreaRect() const {
    if (hasSafeArea_) return safeArea_;
    Size size = getVisibleSize();
    return Rect(0.f, 0.f, size.width, size.height);
}

void Director::runWithScene(Scene* scene) {
    replaceScene(scene);
}

void Director::replaceScene(Scene* scene) {
    if (!scene || scene == scene_) return;
    scene->retain();
    Scene* old = scene_;
    scene_ = scene;
    dropScene(old);
    scene_->onEnter();
}

void Director::dropScene(Scene* scene) {
    if (!scene) return;
    if (scene->isRunning()) scene->onExit();
    scene->cleanup();
    // Freed after the frame: the caller may be running inside the old scene.
    scene->autorelease();
}

void Director::mainLoop(float dt) {
    if (animating_) {
        scheduler_->update(dt);
        actions_->update(dt);
        for (size_t i = 0; i < frameHooks_.size(); ++i) frameHooks_[i]();
        if (view_ && frames_ % drawEvery_ == 0) renderScene();
        ++frames_;
    } else {
        // A stopped game still takes the host's queued calls: one of them starts it again.
        scheduler_->runFrameTasks();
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
    if (hook) frameHooks_.push_back(hook);
}

void Director::addPurgeHook(const std::function<void()>& hook) {
    if (hook) purgeHooks_.push_back(hook);
}

void Director::reset() {
    Scene* old = scene_;
    scene_ = nullptr;
    dropScene(old);
    events_->removeAllEventListeners();
    actions_->clear();
    scheduler_->clear();
    AutoreleasePool::getInstance().drain();
    AutoreleasePool::getInstance().drain();
    for (size_t i = 0; i < purgeHooks_.size(); ++i) purgeHooks_[i]();
    TextureCache::getInstance()->removeAllTextures();
    UserDefault::getInstance()->reload();
    interval_ = 1.f / 60.f;
    animating_ = true;
    ending_ = false;
    hasSafeArea_ = false;
    frames_ = 0;
    lastDrawCalls_ = 0;
}

}  // namespace ge
