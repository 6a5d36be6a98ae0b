#include "host/jni/JniPicture.h"

#include <cstdint>

#include "engine/Director.h"
#include "engine/RenderView.h"

namespace vgjni {

namespace {

bool drawingCurrent = false;

bool isReadOnly(JNIEnv* env, jobject buffer) {
    jclass type = env->FindClass("java/nio/Buffer");
    if (!type) {
        env->ExceptionClear();
        return true;
    }
    jmethodID method = env->GetMethodID(type, "isReadOnly", "()Z");
    env->DeleteLocalRef(type);
    if (!method) {
        env->ExceptionClear();
        return true;
    }
    jboolean readOnly = env->CallBooleanMethod(buffer, method);
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        return true;
    }
    return readOnly == JNI_TRUE;
}

}  // namespace

bool renderFrameInto(JNIEnv* env, jobject buffer, jint width, jint height) {
    if (!buffer || width <= 0 || height <= 0) return false;
    // A heap buffer has no address to write to; a read-only one must stay as it is.
    void* address = env->GetDirectBufferAddress(buffer);
    const jlong capacity = env->GetDirectBufferCapacity(buffer);
    if (!address || capacity < 0 || isReadOnly(env, buffer)) return false;
    if (uint64_t(capacity) < uint64_t(width) * uint64_t(height) * 4u) return false;
    ge::Director* director = ge::Director::getInstance();
    ge::RenderView* view = director->getRenderView();
    if (!view) return false;
    const ge::Size size = view->getPointSize();
    if (width != jint(size.width) || height != jint(size.height)) return false;
    // A host shows every frame it steps: the step's drawing serves unless the game has moved.
    if (!drawingCurrent) director->renderScene();
    drawingCurrent = true;
    return view->readPixels(static_cast<uint8_t*>(address), width, height);
}

void setDrawingCurrent(bool current) {
    drawingCurrent = current;
}

}  // namespace vgjni
