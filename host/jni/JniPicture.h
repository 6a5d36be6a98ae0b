#pragma once
// The picture for a phone host: the current frame drawn into the host's own memory, so a
// Java host can put it on a Surface or a Bitmap without native code of its own.
#include <jni.h>

namespace vgjni {

/// Draws the running scene and copies it into `buffer` as width x height RGBA pixels, top
/// row first. False, with the buffer untouched, unless the buffer is a writable direct
/// ByteBuffer of at least width * height * 4 bytes and the size is the game's surface.
bool renderFrameInto(JNIEnv* env, jobject buffer, jint width, jint height);

}  // namespace vgjni
