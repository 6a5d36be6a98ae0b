/*
 * Calls static Java methods on behalf of the game. callStatic() takes the return type from the
 * signature, gets the thread's environment and looks up the class and method; invoke() then
 * converts the arguments, makes the call that fits the return type and stores the answer.
 * Exceptions are cleared after each lookup and call, because most JNI functions must not be used
 * while one is pending.
 */
#include "host/jni/JniBridge.h"

#include "host/jni/JniStrings.h"

using namespace vg;

namespace vgjni {

namespace {

// Java arguments made from host values; strings are local references freed afterwards.
class JavaArguments {
  public:
    // Values keep the order of `args`, as the JNI call reads them by position. The object has to
    // live until the call returns, since it owns the string references.
    JavaArguments(JNIEnv* env, const std::vector<HostValue>& args) : env_(env) {
        for (const HostValue& a : args) values_.push_back(convert(a));
    }
    ~JavaArguments() {
        for (jobject o : locals_) env_->DeleteLocalRef(o);
    }
    const jvalue* data() const { return values_.data(); }

  private:
    jvalue convert(const HostValue& a) {
        // Zeroed first, so a value holding none of the four types below reaches Java as 0 or null.
        jvalue v{};
        if (const auto* b = std::get_if<bool>(&a)) v.z = *b ? JNI_TRUE : JNI_FALSE;
        if (const auto* i = std::get_if<int>(&a)) v.i = *i;
        if (const auto* f = std::get_if<float>(&a)) v.f = *f;
        if (const auto* s = std::get_if<std::string>(&a)) {
            v.l = newJavaString(env_, *s);
            locals_.push_back(v.l);
        }
        return v;
    }
    JNIEnv* env_;
    std::vector<jvalue> values_;
    std::vector<jobject> locals_;
};

}  // namespace

bool clearPendingException(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

bool bindNatives(JNIEnv* env, const std::string& classPath, const JNINativeMethod* methods,
                 int count) {
    jclass cls = env->FindClass(classPath.c_str());
    if (clearPendingException(env) || !cls) return false;
    bool ok = env->RegisterNatives(cls, methods, count) == JNI_OK;
    // RegisterNatives throws when the class has no matching native method, and that must not stay
    // pending for the caller.
    clearPendingException(env);
    env->DeleteLocalRef(cls);
    return ok;
}

// "(ILjava/lang/String;)Z" gives 'Z'. A type outside the five handled ones, such as the long in
// "()J", gives 0 like a malformed signature, and callStatic() then makes no call.
char returnTypeOf(const std::string& signature) {
    size_t close = signature.find(')');
    if (signature.empty() || signature[0] != '(' || close == std::string::npos ||
        close + 1 >= signature.size())
        return 0;
    std::string ret = signature.substr(close + 1);
    if (ret == "Ljava/lang/String;") return 'L';
    return ret == "V" || ret == "Z" || ret == "I" || ret == "F" ? ret[0] : 0;
}

JNIEnv* JniBridge::environment() const {
    JNIEnv* env = nullptr;
    if (!vm_) return nullptr;
    if (vm_->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) == JNI_OK) return env;
    if (vm_->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) return nullptr;
    return env;
}

HostResult JniBridge::callStatic(const std::string& classPath, const std::string& method,
                                 const std::string& signature, const std::vector<HostValue>& args) {
    char type = returnTypeOf(signature);
    JNIEnv* env = environment();
    if (!env || !type) return {};
    jclass cls = env->FindClass(classPath.c_str());
    if (clearPendingException(env) || !cls) return {};
    jmethodID id = env->GetStaticMethodID(cls, method.c_str(), signature.c_str());
    HostResult result;
    if (!clearPendingException(env) && id) result = invoke(env, cls, id, type, args);
    // Freed by hand, because on a thread that does not return to Java local references would pile
    // up.
    env->DeleteLocalRef(cls);
    return result;
}

HostResult JniBridge::invoke(JNIEnv* env, jclass cls, jmethodID id, char type,
                             const std::vector<HostValue>& args) const {
    JavaArguments java(env, args);
    HostResult r;
    // Set before the call, so a method that throws still counts as found, only without a value.
    r.found = true;
    switch (type) {
        case 'V':
            env->CallStaticVoidMethodA(cls, id, java.data());
            break;
        case 'Z':
            r.value = env->CallStaticBooleanMethodA(cls, id, java.data()) == JNI_TRUE;
            break;
        case 'I':
            r.value = int(env->CallStaticIntMethodA(cls, id, java.data()));
            break;
        case 'F':
            r.value = float(env->CallStaticFloatMethodA(cls, id, java.data()));
            break;
        // Only 'L' is left here, as callStatic() has already stopped at 0, so the result is a Java
        // string or null.
        default: {
            jobject text = env->CallStaticObjectMethodA(cls, id, java.data());
            // A string may be read only once no exception is pending; a host method that
            // threw has no answer.
            bool threw = clearPendingException(env);
            if (!threw) r.value = toUtf8(env, static_cast<jstring>(text));
            if (text) env->DeleteLocalRef(text);
        }
    }
    // A Java exception thrown by the host method is not the game's to handle.
    if (clearPendingException(env)) r.value = HostValue{};
    return r;
}

}  // namespace vgjni
