#pragma once
// The exported JNI name of a native: "Java_" + the mangled package path + "_Class_method",
// the prefix given by the build for the configured package.
#define VG_JNI_CAT2(a, b) a##b
#define VG_JNI_CAT(a, b) VG_JNI_CAT2(a, b)
#define VG_JNI_NAME(name) VG_JNI_CAT(VG_JNI_PREFIX, name)
