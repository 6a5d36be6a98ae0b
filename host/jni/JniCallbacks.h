#pragma once
// The four host callbacks. Exported under the JNI names of the configured package path,
// and registered at load time for the package path in effect (so a host whose classes
// live elsewhere works without a rebuild: Java system property "vanityglow.package").
#include <jni.h>

#include <string>
#include <vector>

#include "host/jni/JniBridge.h"

namespace vgjni {

/// Binds the natives of <packagePath>/ADRewardVideoView and <packagePath>/ADBannerView.
/// False when either class is missing (the exception is cleared).
bool registerCallbacks(JNIEnv* env, const std::string& packagePath);
/// The callback natives: ADRewardVideoView's three, then ADBannerView's one.
const std::vector<NativeClass>& callbackClasses();

/// Runs a callback on the frame thread: at once when called there, else at the next frame
/// (the first frame when the game has not started yet).
void deliverOnFrameThread(void (*callback)());

}  // namespace vgjni
