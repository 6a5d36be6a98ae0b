#include "host/jni/JniCallbacks.h"

#include "engine/Director.h"
#include "engine/Scheduler.h"
#include "game/ads/SDKManager.h"
#include "host/jni/JniBridge.h"

#define VG_JNI_CAT2(a, b) a##b
#define VG_JNI_CAT(a, b) VG_JNI_CAT2(a, b)
#define VG_JNI_NAME(name) VG_JNI_CAT(VG_JNI_PREFIX, name)

namespace vgjni {

namespace {

void videoLoaded() { SDKManager::onRewardVideoSuccess(); }
void videoClosedEarly() { SDKManager::onRewardVideoClose(false); }
void videoWatched() { SDKManager::onRewardVideoClose(true); }
void bannerLoaded() { SDKManager::onBannerSuccess(); }

void JNICALL nativeVideoLoaded(JNIEnv*, jobject) { deliverOnFrameThread(videoLoaded); }
void JNICALL nativeVideoClosedEarly(JNIEnv*, jobject) { deliverOnFrameThread(videoClosedEarly); }
void JNICALL nativeVideoWatched(JNIEnv*, jobject) { deliverOnFrameThread(videoWatched); }
void JNICALL nativeBannerLoaded(JNIEnv*, jobject) { deliverOnFrameThread(bannerLoaded); }

bool bindNatives(JNIEnv* env, const std::string& classPath, const JNINativeMethod* methods, int count) {
    jclass cls = env->FindClass(classPath.c_str());
    if (clearPendingException(env) || !cls) return false;
    bool ok = env->RegisterNatives(cls, methods, count) == JNI_OK;
    clearPendingException(env);
    env->DeleteLocalRef(cls);
    return ok;
}

}  // namespace

void deliverOnFrameThread(void (*callback)()) {
    ge::Scheduler* scheduler = ge::Director::getInstance()->getScheduler();
    if (scheduler->isFrameThread()) {
        callback();
    } else {
        // The ad SDK calls on its own thread; the game is single-threaded.
        scheduler->runOnFrameThread(callback);
    }
}

bool registerCallbacks(JNIEnv* env, const std::string& packagePath) {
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
    bool videoOk = bindNatives(env, packagePath + "/ADRewardVideoView", video, 3);
    bool bannerOk = bindNatives(env, packagePath + "/ADBannerView", banner, 1);
    return videoOk && bannerOk;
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
