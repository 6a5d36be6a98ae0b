#pragma once
// The phone form of the host bridge: static Java methods found by class path, name and
// signature through JNI. A missing class or method is skipped, its Java exception cleared.
#include <jni.h>

#include "game/platform/HostBridge.h"

namespace vgjni {

class JniBridge : public vg::HostBridge {
  public:
    explicit JniBridge(JavaVM* vm) : vm_(vm) {}
    vg::HostResult callStatic(const std::string& classPath, const std::string& method,
                              const std::string& signature,
                              const std::vector<vg::HostValue>& args) override;

    /// The calling thread's environment, attaching the thread to the VM when needed.
    JNIEnv* environment() const;

  private:
    vg::HostResult invoke(JNIEnv* env, jclass cls, jmethodID id, char returnType,
                          const std::vector<vg::HostValue>& args) const;
    JavaVM* vm_;
};

/// True (and the exception cleared) when a Java exception is pending.
bool clearPendingException(JNIEnv* env);
/// The natives the glue binds on one Java class (its name after the package path).
struct NativeClass {
    const char* name;
    const JNINativeMethod* methods;
    int count;
};

/// Binds natives of one Java class. False when the class is missing or refuses them (the
/// exception is cleared).
bool bindNatives(JNIEnv* env, const std::string& classPath, const JNINativeMethod* methods,
                 int count);
/// The return type letter of a method signature ('V', 'Z', 'I', 'F', 'L'), 0 if malformed.
char returnTypeOf(const std::string& signature);

}  // namespace vgjni
