#pragma once
// UTF-8 text to and from Java strings. JNI's own UTF-8 calls use "modified UTF-8", which
// differs for NUL and for characters outside the BMP, so text goes over as UTF-16.
#include <jni.h>

#include <string>

namespace vgjni {

/// A new local Java string, or null when out of memory. Invalid UTF-8 bytes become U+FFFD.
jstring newJavaString(JNIEnv* env, const std::string& utf8);
/// The text of a Java string ("" for null).
std::string toUtf8(JNIEnv* env, jstring text);

std::u16string utf8ToUtf16(const std::string& utf8);
std::string utf16ToUtf8(const std::u16string& utf16);

}  // namespace vgjni
