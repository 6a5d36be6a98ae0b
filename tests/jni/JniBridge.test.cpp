// The JNI host bridge against a real Java VM: every bridge call reaches its Java method,
// text survives the trip both ways, missing methods are skipped, and callbacks reach the
// game on the frame thread.
#include <gtest/gtest.h>
#include <jni.h>

#include <string>

#include "engine/Director.h"
#include "engine/Scheduler.h"
#include "game/ads/HostBridge.h"
#include "game/ads/LockManager.h"
#include "game/ads/SDKManager.h"
#include "game/state/DataManager.h"
#include "host/jni/JniStrings.h"

namespace {

const char* kPackage = "com/brindlefox/VanityGlowParlor";

class JavaHost : public ::testing::Test {
protected:
    static JavaVM* vm;
    static JNIEnv* env;

    static void SetUpTestSuite() {
        std::string classPath = std::string("-Djava.class.path=") + VG_JAVA_CLASSES;
        JavaVMOption options[2];
        options[0].optionString = const_cast<char*>(classPath.c_str());
        options[1].optionString = const_cast<char*>("-Xcheck:jni");
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = 2;
        args.options = options;
        ASSERT_EQ(JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args), JNI_OK);
        ge::Director::getInstance()->getScheduler()->adoptCurrentThreadAsFrameThread();
        callHost("load", "(Ljava/lang/String;)V", VG_JNI_LIB);
    }

    static jclass hostClass(const char* name) {
        return env->FindClass((std::string(kPackage) + "/" + name).c_str());
    }

    // Calls a static String/void method of TestHost with one text argument.
    static void callHost(const char* method, const char* signature, const std::string& arg) {
        jclass cls = hostClass("TestHost");
        ASSERT_NE(cls, nullptr);
        jmethodID id = env->GetStaticMethodID(cls, method, signature);
        ASSERT_NE(id, nullptr);
        jstring text = vgjni::newJavaString(env, arg);
        env->CallStaticVoidMethod(cls, id, text);
        ASSERT_FALSE(env->ExceptionCheck());
        env->DeleteLocalRef(text);
        env->DeleteLocalRef(cls);
    }

    static std::string takeCalls() {
        jclass cls = hostClass("ADManager");
        jmethodID id = env->GetStaticMethodID(cls, "takeCalls", "()Ljava/lang/String;");
        auto text = static_cast<jstring>(env->CallStaticObjectMethod(cls, id));
        std::string calls = vgjni::toUtf8(env, text);
        env->DeleteLocalRef(text);
        env->DeleteLocalRef(cls);
        return calls;
    }

    static void setJavaText(const char* field, const std::string& value) {
        jclass cls = hostClass("ADManager");
        jfieldID id = env->GetStaticFieldID(cls, field, "Ljava/lang/String;");
        jstring text = vgjni::newJavaString(env, value);
        env->SetStaticObjectField(cls, id, text);
        env->DeleteLocalRef(text);
        env->DeleteLocalRef(cls);
    }

    void SetUp() override {
        getHostSettings().bridgeClassPath = std::string(kPackage) + "/ADManager";
        takeCalls();
    }
};

JavaVM* JavaHost::vm = nullptr;
JNIEnv* JavaHost::env = nullptr;

}  // namespace

TEST_F(JavaHost, EveryBridgeCallReachesItsJavaMethod) {
    SDKManager::hideBanner();
    SDKManager::showCBInterstial();
    SDKManager::showAmobInterstial();
    SDKManager::addRewardVideo();
    SDKManager::showCommon();
    SDKManager::onCommon();
    SDKManager::onYinSiZhengCe();
    SDKManager::setBannerY();
    EXPECT_EQ(takeCalls(),
              "hideBanner\nshowChartBoostInterstitial\nshowAdmobInterstitial\naddRewardVideo\n"
              "showCommon\nonCommon\nonYinSiZhengCe\nsetBannerY 0\n");
    EXPECT_FALSE(env->ExceptionCheck());
}

TEST_F(JavaHost, ResultsAndTextCrossBothWays) {
    const std::string words = "中文 Ünïcødé 😀";
    setJavaText("language", words);
    setJavaText("country", "CN");
    EXPECT_EQ(SDKManager::getLanguage(), words);
    EXPECT_EQ(SDKManager::getCountry(), "CN");
    setJavaText("bannerHeight", "50");
    EXPECT_EQ(SDKManager::getBannerHeight(), 65);  // 50 + 15, no inset
    SDKManager::onOpenOther("market://details?id=com.brindlefox.Zoo&名=😀");
    std::string calls = takeCalls();
    EXPECT_NE(calls.find("getLanguage\ngetCountry\ngetBannerHeight\n"), std::string::npos) << calls;
    EXPECT_NE(calls.find("onOpenOther market://details?id=com.brindlefox.Zoo&名=😀"),
              std::string::npos)
        << calls;
}

TEST_F(JavaHost, ScreenshotMethodsAnswer) {
    HostResult path = getHostBridge()->callStatic(getHostSettings().bridgeClassPath,
                                                  "getSDPictures", "()Ljava/lang/String;", {});
    ASSERT_TRUE(path.found);
    EXPECT_EQ(std::get<std::string>(path.value), "/sdcard/Pictures/glow.png");
    EXPECT_TRUE(getHostBridge()
                    ->callStatic(getHostSettings().bridgeClassPath, "savePrintScreen", "()V", {})
                    .found);
    EXPECT_EQ(takeCalls(), "getSDPictures\nsavePrintScreen\n");
}

TEST_F(JavaHost, MissingMethodsAndClassesAreSkipped) {
    getHostSettings().bridgeClassPath = std::string(kPackage) + "/PartialManager";
    SDKManager::showBanner();  // offered
    SDKManager::hideBanner();  // missing
    EXPECT_FALSE(env->ExceptionCheck());
    EXPECT_EQ(SDKManager::getBannerHeight(), 15);  // wrong signature counts as missing
    EXPECT_EQ(SDKManager::getLanguage(), "");
    EXPECT_FALSE(env->ExceptionCheck());
    getHostSettings().bridgeClassPath = "com/brindlefox/Nowhere";
    SDKManager::showCommon();
    EXPECT_FALSE(env->ExceptionCheck());
    EXPECT_EQ(takeCalls(), "partial showBanner\n");
}

TEST_F(JavaHost, CallbacksOnTheFrameThreadRunAtOnce) {
    EXPECT_FALSE(DataManager::getInstance()->getBannerSuccess());
    callHost("fire", "(Ljava/lang/String;)V", "banner-loaded");
    EXPECT_TRUE(DataManager::getInstance()->getBannerSuccess());
    callHost("fire", "(Ljava/lang/String;)V", "video-loaded");
    EXPECT_TRUE(LockManager::getInstance()->getRewardVideoSuccess());
}

TEST_F(JavaHost, CallbacksFromAWorkerThreadWaitForTheNextFrame) {
    LockManager::getInstance()->setRewardVideoSuccess(false);
    callHost("fireOnWorker", "(Ljava/lang/String;)V", "video-loaded");
    EXPECT_FALSE(LockManager::getInstance()->getRewardVideoSuccess());
    ge::Director::getInstance()->mainLoop(1.f / 60.f);
    EXPECT_TRUE(LockManager::getInstance()->getRewardVideoSuccess());
}

TEST(JniStrings, RoundTripsAndReplacesMalformedBytes) {
    const std::string samples[] = {"", "plain", "zh-Hant", "中文", "😀 emoji", std::string("a\0b", 3)};
    for (const std::string& s : samples) EXPECT_EQ(vgjni::utf16ToUtf8(vgjni::utf8ToUtf16(s)), s);
    EXPECT_EQ(vgjni::utf8ToUtf16("😀").size(), 2u);  // a surrogate pair
    EXPECT_EQ(vgjni::utf16ToUtf8(vgjni::utf8ToUtf16("\xff\xc3")), "\xEF\xBF\xBD\xEF\xBF\xBD");
    EXPECT_EQ(vgjni::utf16ToUtf8(u"\xD800x"), "\xEF\xBF\xBDx");
}
