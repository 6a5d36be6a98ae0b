/*
 * Carries the ad views' Java callbacks to SDKManager on the frame thread. Each event has a plain
 * function that makes the SDKManager call, and two native entries that lead to it: one listed in
 * callbackClasses for registerCallbacks to bind, one exported by name. Both entries pass the same
 * plain function to deliverOnFrameThread, which decides whether it runs now or waits in
 * FrameThread's queue.
 */
#include "host/jni/JniCallbacks.h"

#include "game/platform/SDKManager.h"
#include "host/jni/JniBridge.h"
#include "host/jni/JniFrameThread.h"
#include "host/jni/JniNames.h"
#include "host/jni/JniPicture.h"

using namespace vg;

namespace vgjni {

namespace {

void videoLoaded() {
    SDKManager::onRewardVideoSuccess();
}
// Closing early and watching to the end reach the same SDKManager call; only the flag tells them
// apart.
void videoClosedEarly() {
    SDKManager::onRewardVideoClose(false);
}
void videoWatched() {
    SDKManager::onRewardVideoClose(true);
}
void bannerLoaded() {
    SDKManager::onBannerSuccess();
}

void JNICALL nativeVideoLoaded(JNIEnv*, jobject) {
    deliverOnFrameThread(videoLoaded);
}
void JNICALL nativeVideoClosedEarly(JNIEnv*, jobject) {
    deliverOnFrameThread(videoClosedEarly);
}
void JNICALL nativeVideoWatched(JNIEnv*, jobject) {
    deliverOnFrameThread(videoWatched);
}
void JNICALL nativeBannerLoaded(JNIEnv*, jobject) {
    deliverOnFrameThread(bannerLoaded);
}

}  // namespace

void deliverOnFrameThread(void (*callback)()) {
    if (FrameThread::get().isCurrent()) {
        // The callback may change the game outside a step, so the last drawing is marked stale
        // first and renderFrameInto draws the scene again. Posted callbacks need no mark here:
        // step sets it after running them.
        setDrawingCurrent(false);
        callback();
    } else {
        // The ad SDK calls on its own thread, or before the game has started (no frame
        // thread yet): the game is single-threaded, so the next frame runs it.
        FrameThread::get().post(callback);
    }
}

const std::vector<NativeClass>& callbackClasses() {
    static const JNINativeMethod video[] = {
        {const_cast<char*>("onRewardVideoSuccess"), const_cast<char*>("()V"),
         reinterpret_cast<void*>(nativeVideoLoaded)},
        {const_cast<char*>("onRewardVideoClose"), const_cast<char*>("()V"),
         reinterpret_cast<void*>(nativeVideoClosedEarly)},
        {const_cast<char*>("onRewardVideoCloseComplete"), const_cast<char*>("()V"),
         reinterpret_cast<void*>(nativeVideoWatched)},
    };
    static const JNINativeMethod banner[] = {
        {const_cast<char*>("onBannerSuccess"), const_cast<char*>("()V"),
         reinterpret_cast<void*>(nativeBannerLoaded)},
    };
    // The counts are written by hand and must match the rows of the tables above: 3 and 1.
    static const std::vector<NativeClass> classes = {{"ADRewardVideoView", video, 3},
                                                     {"ADBannerView", banner, 1}};
    return classes;
}

bool registerCallbacks(JNIEnv* env, const std::string& packagePath) {
    bool ok = true;
    // bindNatives stands left of && so that it runs even after a failure: if ADRewardVideoView is
    // missing, ADBannerView is still tried and the result is false.
    for (const NativeClass& c : callbackClasses())
        ok = bindNatives(env, packagePath + "/" + c.name, c.methods, c.count) && ok;
    return ok;
}

}  // namespace vgjni

// The exported names, for hosts that resolve natives by name.
extern "C" {
JNIEXPORT void JNICALL VG_JNI_NAME(ADRewardVideoView_onRewardVideoSuccess)(JNIEnv* e, jobject o) {
    vgjni::deliverOnFrameThread(vgjni::videoLoaded);
}
JNIEXPORT void JNICALL VG_JNI_NAME(ADRewardVideoView_onRewardVideoClose)(JNIEnv* e, jobject o) {
    vgjni::deliverOnFrameThread(vgjni::videoClosedEarly);
}
JNIEXPORT void JNICALL VG_JNI_NAME(ADRewardVideoView_onRewardVideoCloseComplete)(JNIEnv* e,
                                                                                 jobject o) {
    vgjni::deliverOnFrameThread(vgjni::videoWatched);
}
JNIEXPORT void JNICALL VG_JNI_NAME(ADBannerView_onBannerSuccess)(JNIEnv* e, jobject o) {
    vgjni::deliverOnFrameThread(vgjni::bannerLoaded);
}
}
