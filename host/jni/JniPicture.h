#pragma once
// The picture for a phone host: the current frame drawn into the host's own memory, so a
// Java host can put it on a Surface or a Bitmap without native code of its own.
#include <jni.h>

namespace vgjni {

/// Copies the current frame into `buffer` as width x height RGBA pixels, top row first,
/// drawing it first unless the last step's drawing still shows it. False, with the buffer
/// untouched, unless the buffer is a writable direct ByteBuffer of at least
/// width * height * 4 bytes and the size is the game's surface.
bool renderFrameInto(JNIEnv* env, jobject buffer, jint width, jint height);

/// Whether what the view holds is the game as it stands (frame thread): a step that drew
/// says yes, anything the game ran outside a step since then (an input or a callback run at
/// once, a start) says no.
void setDrawingCurrent(bool current);

}  // namespace vgjni
