#pragma once
// The entry points a phone host calls to run the game: start it on the thread that will run
// its frames, step frames, pass touches, the back key, pausing and resuming. Natives of
// <packagePath>/GameLoop, bound at load time and exported under their JNI names.
#include <jni.h>

#include <string>

#include "host/jni/JniBridge.h"

namespace vgjni {

/// Binds the natives of <packagePath>/GameLoop. False when the class is missing (a host
/// that runs the game its own way needs none of them; the exception is cleared).
bool registerLifecycle(JNIEnv* env, const std::string& packagePath);
/// The game loop's natives.
const NativeClass& lifecycleClass();

/// The maker's service the game talks to once started ("" keeps the game's own).
void setServiceUrl(const std::string& url);

}  // namespace vgjni
