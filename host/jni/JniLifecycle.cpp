#include "host/jni/JniLifecycle.h"

#include <atomic>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <utility>

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/FileUtils.h"
#include "engine/RenderView.h"
#include "engine/RunState.h"
#include "engine/Scheduler.h"
#include "engine/UserDefault.h"
#include "game/app/GameApp.h"
#include "game/app/GameInstance.h"
#include "game/service/LumoADManager.h"
#include "game/shell/LanguageManager.h"
#include "host/jni/JniBridge.h"
#include "host/jni/JniFrameThread.h"
#include "host/jni/JniNames.h"
#include "host/jni/JniPicture.h"
#include "host/jni/JniStrings.h"

using namespace vg;

namespace vgjni {

namespace {

// The host passes these numbers as plain ints, so they must stay in step with the Java side. touch
// checks the range by the first and last value, which needs them to be contiguous.
enum TouchPhase { kBegan = 0, kMoved = 1, kEnded = 2, kCancelled = 3 };

std::string serviceUrl;
// From a start until its stop, even when two threads race for either.
std::atomic<bool> started{false};
// The run a start began (frame thread only).
std::unique_ptr<GameInstance>& currentRun() {
    static std::unique_ptr<GameInstance> run;
    return run;
}
// True while a step runs: what the game calls then may call back in, and must not end the run.
bool inFrame = false;
// What the host last asked for, set at once on whatever thread it calls from: a paused phone
// app gets no input, so what arrives meanwhile is dropped instead of piling up.
std::atomic<bool> hostPaused{false};
// What the game was last told (frame thread only).
bool gamePaused = false;

ge::Director* director() {
    return ge::Director::getInstance();
}
ge::Scheduler* scheduler() {
    return director()->getScheduler();
}

// Input may come from the host's UI thread; the game only ever runs on the frame thread. What
// waits for it is the glue's, not the run's, so a stop and a start in between lose nothing
// the next frame should run.
void onFrameThread(std::function<void()> task) {
    if (FrameThread::get().isCurrent()) {
        setDrawingCurrent(false);
        task();
    } else {
        FrameThread::get().post(std::move(task));
    }
}

// A sane phone screen in points; anything else is a host fault, refused.
bool isScreenSize(jint width, jint height) {
    return width >= 64 && height >= 64 && width <= 8192 && height <= 8192;
}

ge::Vec2 toWorld(float x, float y) {
    // Screen points have y down; the game's world has y up.
    return ge::Vec2(x, director()->getVisibleSize().height - y);
}

// Fingers the game has seen go down and not up, with their last place (frame thread only).
std::map<int, ge::Vec2>& fingersDown() {
    static std::map<int, ge::Vec2> fingers;
    return fingers;
}

// A finger's moves that wait for the frame thread collapse into its newest place: a busy or
// stopped frame thread then holds one task a finger, not one a move.
class PendingMoves {
  public:
    static constexpr size_t kMaxFingers = 16;
    /// True when the move needs a task of its own (none is waiting for this finger).
    bool put(int id, float x, float y) {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = latest_.find(id);
        if (it != latest_.end()) {
            it->second = {x, y};
            return false;
        }
        if (latest_.size() >= kMaxFingers) return false;
        latest_[id] = {x, y};
        return true;
    }
    bool take(int id, float& x, float& y) {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = latest_.find(id);
        if (it == latest_.end()) return false;
        x = it->second.first;
        y = it->second.second;
        latest_.erase(it);
        return true;
    }
    /// Forgets every waiting move (their tasks went with a stopped run).
    void clear() {
        std::lock_guard<std::mutex> lock(mutex_);
        latest_.clear();
    }

  private:
    std::mutex mutex_;
    std::map<int, std::pair<float, float>> latest_;
};

PendingMoves& pendingMoves() {
    static PendingMoves moves;
    return moves;
}

void dispatchTouch(int phase, int id, float x, float y) {
    if (gamePaused) return;
    ge::Vec2 world = toWorld(x, y);
    ge::EventDispatcher* events = director()->getEventDispatcher();
    auto& fingers = fingersDown();
    if (phase == kBegan) {
        fingers[id] = world;
        events->dispatchTouchBegan(id, world);
        return;
    }
    if (!fingers.count(id)) return;
    if (phase == kMoved) {
        fingers[id] = world;
        events->dispatchTouchMoved(id, world);
        return;
    }
    fingers.erase(id);
    if (phase == kEnded) events->dispatchTouchEnded(id, world);
    if (phase == kCancelled) events->dispatchTouchCancelled(id, world);
}

// A phone cancels the fingers that are down when the app goes to the background.
void cancelFingers() {
    auto fingers = fingersDown();
    fingersDown().clear();
    for (const auto& finger : fingers)
        director()->getEventDispatcher()->dispatchTouchCancelled(finger.first, finger.second);
}

// Brings the game to what the host last asked for. Queued by pause and resume, and run again
// before every frame, so a lifecycle change is never lost to a full queue.
void syncLifecycle() {
    bool want = hostPaused;
    if (want == gamePaused) return;
    if (want) cancelFingers();
    gamePaused = want;
    if (want) {
        GameApp::onBackground();
    } else {
        GameApp::onForeground();
    }
}

jboolean JNICALL start(JNIEnv* env, jclass, jstring resDir, jstring dataDir, jint width,
                       jint height) {
    if (!resDir || !dataDir || !isScreenSize(width, height)) return JNI_FALSE;
    std::string res = toUtf8(env, resDir);
    std::string data = toUtf8(env, dataDir);
    if (res.empty() || data.empty()) return JNI_FALSE;
    // One run at a time, even when two threads race for it.
    bool wasStarted = false;
    if (!started.compare_exchange_strong(wasStarted, true)) return JNI_FALSE;
    // Whatever the process made before (a bridge call, a callback's look-up) ends first: a
    // run starts as it would in a fresh process.
    ge::RunState::current().tearDown();
    ge::RenderView* view = ge::RenderView::createHeadless(int(width), int(height));
    if (!view) {
        started = false;
        return JNI_FALSE;
    }
    currentRun() = std::make_unique<GameInstance>();
    FrameThread::get().adoptCurrent();
    scheduler()->adoptCurrentThreadAsFrameThread();
    ge::FileUtils::getInstance()->setResourceRoot(res);
    ge::FileUtils::getInstance()->setWritablePath(data);
    ge::UserDefault::getInstance()->setFilePath(data + "/settings.json");
    if (!serviceUrl.empty()) LumoADManager::getInstance()->setBaseUrl(serviceUrl);
    director()->setRenderView(view);
    gamePaused = false;
    setDrawingCurrent(false);
    currentRun()->launch();
    return JNI_TRUE;
}

bool isFrameCall() {
    return started && !inFrame && FrameThread::get().isCurrent();
}

jboolean JNICALL stop(JNIEnv*, jclass) {
    // Only the thread that runs the frames ends the run, and never from inside a frame.
    if (!isFrameCall()) return JNI_FALSE;
    // What waits for the frame thread was meant for this run; later posts wait for the next.
    FrameThread::get().release();
    FrameThread::get().dropPosted();
    pendingMoves().clear();
    fingersDown().clear();
    currentRun()->end();
    currentRun().reset();
    gamePaused = false;
    started = false;
    return JNI_TRUE;
}

jboolean JNICALL step(JNIEnv*, jclass, jfloat seconds) {
    // Only the thread that started the game runs its frames.
    if (!isFrameCall()) return JNI_FALSE;
    if (!(seconds >= 0.f)) seconds = 0.f;
    inFrame = true;
    FrameThread::get().runPosted();
    syncLifecycle();
    const unsigned drawnBefore = director()->getTotalFrames();
    director()->mainLoop(seconds > 0.1f ? 0.1f : seconds);
    // A paused step draws nothing, though what it ran may have changed the game.
    setDrawingCurrent(director()->getTotalFrames() != drawnBefore);
    inFrame = false;
    return director()->isEnding() ? JNI_FALSE : JNI_TRUE;
}

jboolean JNICALL renderTo(JNIEnv* env, jclass, jobject buffer, jint width, jint height) {
    if (!isFrameCall()) return JNI_FALSE;
    return renderFrameInto(env, buffer, width, height) ? JNI_TRUE : JNI_FALSE;
}

void JNICALL touch(JNIEnv*, jclass, jint phase, jint id, jfloat x, jfloat y) {
    if (phase < kBegan || phase > kCancelled || !std::isfinite(x) || !std::isfinite(y)) return;
    if (hostPaused) return;
    if (phase != kMoved) {
        onFrameThread([phase, id, x, y] { dispatchTouch(phase, id, x, y); });
        return;
    }
    if (!pendingMoves().put(id, x, y)) return;
    onFrameThread([id] {
        float mx = 0.f, my = 0.f;
        if (pendingMoves().take(id, mx, my)) dispatchTouch(kMoved, id, mx, my);
    });
}

void JNICALL back(JNIEnv*, jclass) {
    if (hostPaused) return;
    onFrameThread([] {
        if (gamePaused) return;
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
    hostPaused = true;
    onFrameThread(syncLifecycle);
}
void JNICALL resume(JNIEnv*, jclass) {
    hostPaused = false;
    onFrameThread(syncLifecycle);
}

// The grown-ups' check is the host's to show; its words come from the game, so that they
// are in the language the game speaks now. The texts live on the frame thread.
jstring JNICALL parentalGateText(JNIEnv* env, jclass) {
    std::string words;
    if (started && FrameThread::get().isCurrent())
        words = LanguageManager::getInstance()->getInfo("gate_question");
    return newJavaString(env, words);
}

}  // namespace

void setServiceUrl(const std::string& url) {
    serviceUrl = url;
}

const NativeClass& lifecycleClass() {
    static const JNINativeMethod methods[] = {
        {const_cast<char*>("start"), const_cast<char*>("(Ljava/lang/String;Ljava/lang/String;II)Z"),
         reinterpret_cast<void*>(start)},
        {const_cast<char*>("stop"), const_cast<char*>("()Z"), reinterpret_cast<void*>(stop)},
        {const_cast<char*>("step"), const_cast<char*>("(F)Z"), reinterpret_cast<void*>(step)},
        {const_cast<char*>("renderTo"), const_cast<char*>("(Ljava/nio/ByteBuffer;II)Z"),
         reinterpret_cast<void*>(renderTo)},
        {const_cast<char*>("touch"), const_cast<char*>("(IIFF)V"), reinterpret_cast<void*>(touch)},
        {const_cast<char*>("back"), const_cast<char*>("()V"), reinterpret_cast<void*>(back)},
        {const_cast<char*>("pause"), const_cast<char*>("()V"), reinterpret_cast<void*>(pause)},
        {const_cast<char*>("resume"), const_cast<char*>("()V"), reinterpret_cast<void*>(resume)},
        {const_cast<char*>("resize"), const_cast<char*>("(II)V"), reinterpret_cast<void*>(resize)},
        {const_cast<char*>("setSafeArea"), const_cast<char*>("(IIII)V"),
         reinterpret_cast<void*>(setSafeArea)},
        {const_cast<char*>("parentalGateText"), const_cast<char*>("()Ljava/lang/String;"),
         reinterpret_cast<void*>(parentalGateText)},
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
JNIEXPORT jboolean JNICALL VG_JNI_NAME(GameLoop_stop)(JNIEnv* e, jclass c) {
    return vgjni::stop(e, c);
}
JNIEXPORT jboolean JNICALL VG_JNI_NAME(GameLoop_step)(JNIEnv* e, jclass c, jfloat s) {
    return vgjni::step(e, c, s);
}
JNIEXPORT jboolean JNICALL VG_JNI_NAME(GameLoop_renderTo)(JNIEnv* e, jclass c, jobject b, jint w,
                                                          jint h) {
    return vgjni::renderTo(e, c, b, w, h);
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
JNIEXPORT jstring JNICALL VG_JNI_NAME(GameLoop_parentalGateText)(JNIEnv* e, jclass c) {
    return vgjni::parentalGateText(e, c);
}
}
