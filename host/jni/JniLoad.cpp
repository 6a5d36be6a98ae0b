// Library load: keep the VM, install the JNI bridge, bind the callbacks and the game loop.
#include <jni.h>

#include "game/platform/HostBridge.h"
#include "host/jni/JniBridge.h"
#include "host/jni/JniCallbacks.h"
#include "host/jni/JniLifecycle.h"
#include "host/jni/JniStrings.h"

using namespace vg;

namespace {

// Owned here; setHostBridge is handed the same pointer.
vgjni::JniBridge* bridge = nullptr;

// A Java system property, or the fallback when it is not set.
std::string property(JNIEnv* env, const char* name, const std::string& fallback) {
    jclass system = env->FindClass("java/lang/System");
    // The exception check comes first so that a failed FindClass leaves nothing pending when the
    // caller makes its next JNI call.
    if (vgjni::clearPendingException(env) || !system) return fallback;
    jmethodID get =
        env->GetStaticMethodID(system, "getProperty", "(Ljava/lang/String;)Ljava/lang/String;");
    std::string value;
    if (!vgjni::clearPendingException(env) && get) {
        jstring key = vgjni::newJavaString(env, name);
        auto text = static_cast<jstring>(env->CallStaticObjectMethod(system, get, key));
        if (!vgjni::clearPendingException(env) && text) value = vgjni::toUtf8(env, text);
        if (text) env->DeleteLocalRef(text);
        env->DeleteLocalRef(key);
    }
    env->DeleteLocalRef(system);
    // A property set to an empty string counts as not set, and so does a look-up that threw.
    return value.empty() ? fallback : value;
}

}  // namespace

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) return JNI_ERR;
    HostSettings& settings = getHostSettings();
    settings.bridgeClassPath = property(env, "vanityglow.bridgeClass", VG_JNI_BRIDGE_CLASS);
    // Must be filled in before the two registrations below, which look for their classes under
    // this path.
    settings.callbackPackagePath = property(env, "vanityglow.package", VG_JNI_PACKAGE);
    // Both results are ignored: a host without these classes still gets the library loaded.
    vgjni::registerCallbacks(env, settings.callbackPackagePath);
    vgjni::registerLifecycle(env, settings.callbackPackagePath);
    vgjni::setServiceUrl(property(env, "vanityglow.serviceUrl", ""));
    delete bridge;
    // The bridge is given the VM, not env, since a JNIEnv is valid only on its own thread.
    bridge = new vgjni::JniBridge(vm);
    setHostBridge(bridge);
    return JNI_VERSION_1_6;
}

extern "C" JNIEXPORT void JNICALL JNI_OnUnload(JavaVM*, void*) {
    // Cleared before the delete, so the host bridge is not left pointing at a destroyed object.
    setHostBridge(nullptr);
    delete bridge;
    bridge = nullptr;
}
