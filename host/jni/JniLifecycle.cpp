#include "host/jni/JniLifecycle.h"

#include <atomic>
#include <cmath>
#include <functional>

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/FileUtils.h"
#include "engine/RenderView.h"
#include "engine/Scheduler.h"
#include "engine/UserDefault.h"
#include "game/app/GameApp.h"
#include "game/service/LumoADManager.h"
#include "host/jni/JniBridge.h"
#include "host/jni/JniNames.h"
#include "host/jni/JniStrings.h"

namespace vgjni {

namespace {

enum TouchPhase { kBegan = 0, kMoved = 1, kEnded = 2, kCancelled = 3 };

std::string serviceUrl;
std::atomic<bool> started{false};

ge::Director* director() {
    return ge::Director::getInstance();
}
ge::Scheduler* scheduler() {
    return director()->getScheduler();
}

// Input may come from the host's UI thread; the game only ever runs on the frame thread.
void onFrameThread(std::function<void()> task) {
    if (started && scheduler()->isFrameThread()) {
        task();
    } else {
        scheduler()->runOnFrameThread(std::move(task));
    }
}

// A sane phone screen in points; anything else is a host fault, refused.
bool isScreenSize(jint width, jint height) {
    return width >= 64 && height >= 64 && width <= 8192 && height <= 8192;
}

jboolean JNICALL start(JNIEnv* env, jclass, jstring resDir, jstring dataDir, jint width,
                       jint height) {
    if (!resDir || !dataDir || !isScreenSize(width, height)) return JNI_FALSE;
    std::string res = toUtf8(env, resDir);
    std::string data = toUtf8(env, dataDir);
    if (res.empty() || data.empty()) return JNI_FALSE;
    // One start only, even when two threads race for it.
    bool wasStarted = false;
    if (!started.compare_exchange_strong(wasStarted, true)) return JNI_FALSE;
    ge::RenderView* view = ge::RenderView::createHeadless(int(width), int(height));
    if (!view) {
        started = false;
        return JNI_FALSE;
    }
    scheduler()->adoptCurrentThreadAsFrameThread();
    ge::FileUtils::getInstance()->setResourceRoot(res);
    ge::FileUtils::getInstance()->setWritablePath(data);
    ge::UserDefault::getInstance()->setFilePath(data + "/settings.json");
    if (!serviceUrl.empty()) LumoADManager::getInstance()->setBaseUrl(serviceUrl);
    director()->setRenderView(view);
    GameApp::onLaunch();
    return JNI_TRUE;
}

jboolean JNICALL step(JNIEnv*, jclass, jfloat seconds) {
    // Only the thread that started the game runs its frames.
    if (!started || !scheduler()->isFrameThread()) return JNI_FALSE;
    if (!(seconds >= 0.f)) seconds = 0.f;
    director()->mainLoop(seconds > 0.1f ? 0.1f : seconds);
    return director()->isEnding() ? JNI_FALSE : JNI_TRUE;
}

void JNICALL touch(JNIEnv*, jclass, jint phase, jint id, jfloat x, jfloat y) {
    if (phase < kBegan || phase > kCancelled || !std::isfinite(x) || !std::isfinite(y)) return;
    onFrameThread([phase, id, x, y] {
        // Screen points have y down; the game's world has y up.
        ge::Vec2 world(x, director()->getVisibleSize().height - y);
        ge::EventDispatcher* events = director()->getEventDispatcher();
        if (phase == kBegan) events->dispatchTouchBegan(id, world);
        if (phase == kMoved) events->dispatchTouchMoved(id, world);
        if (phase == kEnded) events->dispatchTouchEnded(id, world);
        if (phase == kCancelled) events->dispatchTouchCancelled(id, world);
    });
}

void JNICALL back(JNIEnv*, jclass) {
    onFrameThread([] {
        director()->getEventDispatcher()->dispatchKey(ge::KeyCode::BACK, true);
        director()->getEventDispatcher()->dispatchKey(ge::KeyCode::BACK, false);
    });
}

void JNICALL resize(JNIEnv*, jclass, jint width, jint height) {
    if (!isScreenSize(width, height)) return;
    onFrameThread(
        [width, height] { director()->setWindowSize(ge::Size(float(width), float(height))); });
}

void JNICALL setSafeArea(JNIEnv*, jclass, jint top, jint right, jint bottom, jint left) {
    // An inset is a strip of the screen: 0 up to the largest screen side.
    for (jint inset : {top, right, bottom, left}) {
        if (inset < 0 || inset > 8192) return;
    }
    onFrameThread([top, right, bottom, left] {
        director()->setSafeAreaInsets(
            ge::Insets(float(top), float(right), float(bottom), float(left)));
    });
}

void JNICALL pause(JNIEnv*, jclass) {
    onFrameThread(GameApp::onBackground);
}
void JNICALL resume(JNIEnv*, jclass) {
    onFrameThread(GameApp::onForeground);
}

}  // namespace

void setServiceUrl(const std::string& url) {
    serviceUrl = url;
}

const NativeClass& lifecycleClass() {
    static const JNINativeMethod methods[] = {
        {const_cast<char*>("start"), const_cast<char*>("(Ljava/lang/String;Ljava/lang/String;II)Z"),
         reinterpret_cast<void*>(start)},
        {const_cast<char*>("step"), const_cast<char*>("(F)Z"), reinterpret_cast<void*>(step)},
        {const_cast<char*>("touch"), const_cast<char*>("(IIFF)V"), reinterpret_cast<void*>(touch)},
        {const_cast<char*>("back"), const_cast<char*>("()V"), reinterpret_cast<void*>(back)},
        {const_cast<char*>("pause"), const_cast<char*>("()V"), reinterpret_cast<void*>(pause)},
        {const_cast<char*>("resume"), const_cast<char*>("()V"), reinterpret_cast<void*>(resume)},
        {const_cast<char*>("resize"), const_cast<char*>("(II)V"), reinterpret_cast<void*>(resize)},
        {const_cast<char*>("setSafeArea"), const_cast<char*>("(IIII)V"),
         reinterpret_cast<void*>(setSafeArea)},
    };
    static const NativeClass loop = {"GameLoop", methods, int(sizeof methods / sizeof methods[0])};
    return loop;
}

bool registerLifecycle(JNIEnv* env, const std::string& packagePath) {
    const NativeClass& c = lifecycleClass();
    return bindNatives(env, packagePath + "/" + c.name, c.methods, c.count);
}

}  // namespace vgjni

// The exported names, for hosts that resolve natives by name.
extern "C" {
JNIEXPORT jboolean JNICALL VG_JNI_NAME(GameLoop_start)(JNIEnv* e, jclass c, jstring r, jstring d,
                                                       jint w, jint h) {
    return vgjni::start(e, c, r, d, w, h);
}
JNIEXPORT jboolean JNICALL VG_JNI_NAME(GameLoop_step)(JNIEnv* e, jclass c, jfloat s) {
    return vgjni::step(e, c, s);
}
JNIEXPORT void JNICALL VG_JNI_NAME(GameLoop_touch)(JNIEnv* e, jclass c, jint p, jint i, jfloat x,
                                                   jfloat y) {
    vgjni::touch(e, c, p, i, x, y);
}
JNIEXPORT void JNICALL VG_JNI_NAME(GameLoop_back)(JNIEnv* e, jclass c) {
    vgjni::back(e, c);
}
JNIEXPORT void JNICALL VG_JNI_NAME(GameLoop_pause)(JNIEnv* e, jclass c) {
    vgjni::pause(e, c);
}
JNIEXPORT void JNICALL VG_JNI_NAME(GameLoop_resume)(JNIEnv* e, jclass c) {
    vgjni::resume(e, c);
}
JNIEXPORT void JNICALL VG_JNI_NAME(GameLoop_resize)(JNIEnv* e, jclass c, jint w, jint h) {
    vgjni::resize(e, c, w, h);
}
JNIEXPORT void JNICALL VG_JNI_NAME(GameLoop_setSafeArea)(JNIEnv* e, jclass c, jint t, jint r,
                                                         jint b, jint l) {
    vgjni::setSafeArea(e, c, t, r, b, l);
}
}
