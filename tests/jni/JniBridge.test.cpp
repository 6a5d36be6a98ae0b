// The JNI glue against a real Java VM (run with -Xcheck:jni; a warning fails the test): every
// bridge call reaches the sample bridge, text survives the trip both ways, missing methods
// and throwing ones are skipped, callbacks reach the game on its frame thread only, and the
// integrator's guide lists exactly what the glue and the game use.
#include <gtest/gtest.h>
#include <jni.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <thread>

#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/RunState.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "game/ads/LockManager.h"
#include "game/platform/HostBridge.h"
#include "game/platform/SDKManager.h"
#include "game/shell/LanguageManager.h"
#include "game/state/DataManager.h"
#include "game/state/SoundManager.h"
#include "host/jni/JniCallbacks.h"
#include "host/jni/JniLifecycle.h"
#include "host/jni/JniStrings.h"
#include "tests/support/ScratchFolders.h"

using namespace vg;

namespace {

// Slash form, as FindClass and the bridge settings expect it.
const char* kPackage = "com/brindlefox/VanityGlowParlor";

// Passes every call on to the installed bridge and notes its method and signature.
class SignatureRecorder : public HostBridge {
  public:
    // The wrapped bridge is borrowed and must outlive the recorder.
    explicit SignatureRecorder(HostBridge* next) : next_(next) {}
    HostResult callStatic(const std::string& classPath, const std::string& method,
                          const std::string& signature,
                          const std::vector<HostValue>& args) override {
        // The class is written as ADManager whatever classPath says, so that entries have the same
        // form as the guide's rows.
        seen.insert("ADManager." + method + " " + signature);
        return next_->callStatic(classPath, method, signature, args);
    }
    // A set, so a method called twice counts once and the order of calls doesn't matter.
    std::set<std::string> seen;

  private:
    HostBridge* next_;
};

// One Java VM serves the whole suite, since a process can't create a second one. Static state on
// the Java side therefore outlives a case: SetUp resets the bridge class and the record of calls,
// but not the fields changed through setJava or setThrowing.
class JavaHost : public ::testing::Test {
  protected:
    static JavaVM* vm;
    // Valid only on the thread that created the VM. Another thread has to attach itself and use
    // the JNIEnv it is given.
    static JNIEnv* env;

    static void SetUpTestSuite() {
        // The VM option keeps only a pointer to this text, so the string needs a name and must
        // live until the VM has been created.
        std::string classPath = std::string("-Djava.class.path=") + VG_JAVA_CLASSES;
        JavaVMOption options[3];
        options[0].optionString = const_cast<char*>(classPath.c_str());
        options[1].optionString = const_cast<char*>("-Xcheck:jni");
        options[2].optionString = const_cast<char*>("-Dvanityglow.serviceUrl=http://127.0.0.1:9");
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = 3;
        args.options = options;
        ASSERT_EQ(JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args), JNI_OK);
        // The glue is linked in, so its load hook is called as the VM would call it.
        ASSERT_EQ(JNI_OnLoad(vm, nullptr), JNI_VERSION_1_6);
        callHost("install", "()V");
    }

    // Prints and clears a pending Java exception and tells whether there was one. Most JNI
    // functions must not be called while one is pending, so the helpers ask straight after a call
    // into Java, before they use JNI for anything else.
    static bool clearException() {
        if (!env->ExceptionCheck()) return false;
        env->ExceptionDescribe();
        env->ExceptionClear();
        return true;
    }

    // Returns a local reference, which the caller deletes. With no Java code on the stack,
    // FindClass uses the system class loader, which is why the classes are given to the VM as its
    // class path.
    static jclass hostClass(const char* name) {
        return env->FindClass((std::string(kPackage) + "/" + name).c_str());
    }

    // Calls a static method of TestHost with no argument or one text argument.
    static jboolean callHost(const char* method, const char* signature, const char* arg = nullptr) {
        jclass cls = hostClass("TestHost");
        EXPECT_NE(cls, nullptr);
        jmethodID id = env->GetStaticMethodID(cls, method, signature);
        EXPECT_NE(id, nullptr);
        jstring text = arg ? vgjni::newJavaString(env, arg) : nullptr;
        jboolean result = JNI_FALSE;
        // The last character of a signature is the return type, so ()Z takes the boolean path and
        // ()V the other. A void method gives JNI_FALSE, which says nothing about success.
        if (std::string(signature).back() == 'Z') {
            // text is passed even when the method takes no argument: the call reads only as many
            // arguments as the signature names.
            result = env->CallStaticBooleanMethod(cls, id, text);
        } else {
            env->CallStaticVoidMethod(cls, id, text);
        }
        EXPECT_FALSE(clearException()) << method;
        if (text) env->DeleteLocalRef(text);
        env->DeleteLocalRef(cls);
        return result;
    }

    // Returns the calls recorded on the Java side, one to a line, and empties the record. Cases
    // depend on the emptying to see only what happened since the last take.
    static std::string takeCalls() {
        jclass cls = hostClass("TestHost");
        jmethodID id = env->GetStaticMethodID(cls, "takeCalls", "()Ljava/lang/String;");
        auto text = static_cast<jstring>(env->CallStaticObjectMethod(cls, id));
        // After a throw the returned reference means nothing, so the exception is looked at before
        // the text is converted.
        std::string calls = clearException() ? "" : vgjni::toUtf8(env, text);
        env->DeleteLocalRef(text);
        env->DeleteLocalRef(cls);
        return calls;
    }

    // Chooses what the Java side will answer. Numbers travel as text too: a bannerHeight of "50"
    // is what the game later turns into 65.
    static void setJava(const char* field, const std::string& value) {
        jclass cls = hostClass("TestHost");
        jfieldID id = env->GetStaticFieldID(cls, field, "Ljava/lang/String;");
        jstring text = vgjni::newJavaString(env, value);
        env->SetStaticObjectField(cls, id, text);
        env->DeleteLocalRef(text);
        env->DeleteLocalRef(cls);
    }

    // The field is static, so a case that turns this on has to turn it off again, or the text
    // methods go on throwing in later cases.
    static void setThrowing(bool on) {
        jclass cls = hostClass("TestHost");
        env->SetStaticBooleanField(cls, env->GetStaticFieldID(cls, "throwOnText", "Z"), on);
        env->DeleteLocalRef(cls);
    }

    // $VG_RES_DIR as CTest sets it, else the build's own tree; empty when neither is there.
    static std::string resourceRoot() {
        const char* set = std::getenv("VG_RES_DIR");
        const std::string root = set ? set : VG_DEFAULT_RES_DIR;
        return std::filesystem::is_directory(root) ? root : std::string();
    }

    // Starts the game through GameLoop.start on this thread, as a phone's render thread does.
    void startGame() {
        // A filled dataDir_ is also the mark by which TearDown knows there is a game to stop.
        dataDir_ = vgtest::makeScratchFolder("vg-jni-");
        ASSERT_FALSE(dataDir_.empty());
        jclass cls = hostClass("TestHost");
        jmethodID id =
            env->GetStaticMethodID(cls, "start", "(Ljava/lang/String;Ljava/lang/String;)Z");
        const std::string resources = resourceRoot();
        // A failed ASSERT leaves only startGame, not the case that called it, so the case goes on
        // without a game.
        ASSERT_FALSE(resources.empty())
            << "no resource tree: set VG_RES_DIR or build the `assets` target (it makes "
            << VG_DEFAULT_RES_DIR << ")";
        jstring res = vgjni::newJavaString(env, resources);
        jstring data = vgjni::newJavaString(env, dataDir_);
        EXPECT_TRUE(env->CallStaticBooleanMethod(cls, id, res, data));
        EXPECT_FALSE(clearException());
        // While a game runs, another start must be refused, even with the same folders.
        EXPECT_FALSE(env->CallStaticBooleanMethod(cls, id, res, data)) << "a second start";
        EXPECT_FALSE(clearException());
        env->DeleteLocalRef(res);
        env->DeleteLocalRef(data);
        env->DeleteLocalRef(cls);
    }

    // A case may have pointed the bridge at another class or left calls unread, so both are put
    // right before each case.
    void SetUp() override {
        getHostSettings().bridgeClassPath = std::string(kPackage) + "/ADManager";
        takeCalls();
    }

    void TearDown() override {
        // Each case ends its game, as an activity does, so the next one starts afresh.
        if (dataDir_.empty()) return;
        // Runs on the test's thread, which startGame made the frame thread, as stop is refused
        // elsewhere. A case that stops its own game has to start another before it ends, or this
        // check fails.
        EXPECT_TRUE(callHost("stop", "()Z"));
        // With an error code, remove_all doesn't throw, and a folder that can't be removed doesn't
        // fail the case.
        std::error_code ignored;
        std::filesystem::remove_all(dataDir_, ignored);
    }

    // Stays empty in a case that starts no game.
    std::string dataDir_;
};

JavaVM* JavaHost::vm = nullptr;
JNIEnv* JavaHost::env = nullptr;

// Pairs an operation of the game with the line the Java side should record for it: the method's
// name, then its argument if it has one.
struct BridgeCall {
    std::function<void()> call;
    const char* recorded;  // as the Java side saw it
};

// Every host method the game calls, through the operations the game itself uses.
const BridgeCall kEveryBridgeCall[] = {
    {SDKManager::showBanner, "showBanner"},
    {SDKManager::hideBanner, "hideBanner"},
    {[] { SDKManager::getBannerHeight(); }, "getBannerHeight"},
    {SDKManager::setBannerY, "setBannerY 0"},
    {SDKManager::showCBInterstial, "showChartBoostInterstitial"},
    {SDKManager::showAmobInterstial, "showAdmobInterstitial"},
    {SDKManager::addRewardVideo, "addRewardVideo"},
    {SDKManager::showRewardVideo, "showRewardVideo"},
    {SDKManager::showCommon, "showCommon"},
    {SDKManager::onCommon, "onCommon"},
    {[] { SDKManager::getLanguage(); }, "getLanguage"},
    {[] { SDKManager::getCountry(); }, "getCountry"},
    {[] { SDKManager::onOpenOther("market://details?id=x"); }, "onOpenOther market://details?id=x"},
    {SDKManager::onYinSiZhengCe, "onYinSiZhengCe"},
    // The show stage's screenshot feature calls these three by name.
    {[] { SDKManager::callString("getSDPictures"); }, "getSDPictures"},
    {[] { SDKManager::callVoid("savePrintScreen"); }, "savePrintScreen"},
    {[] { SDKManager::callVoid("sendEmailPrintScreen"); }, "sendEmailPrintScreen"},
};

// "Class.method signature" of every row of the guide's tables of methods
// ("| `Class` | `method` | `(sig)` |").
std::set<std::string> guideRows() {
    std::ifstream in(VG_JNI_GUIDE);
    EXPECT_TRUE(in) << VG_JNI_GUIDE;
    std::set<std::string> rows;
    std::string line;
    while (std::getline(in, line)) {
        // Only rows whose first cell opens with a backtick pass, which drops headings, separator
        // rows and prose.
        if (line.rfind("| `", 0) != 0) continue;
        std::vector<std::string> cells;
        // The leading bar is cut off, as otherwise the first cell would be empty and every column
        // would shift by one.
        std::stringstream cellsIn(line.substr(1));
        std::string cell;
        while (std::getline(cellsIn, cell, '|') && cells.size() < 3) {
            // Keeps what stands between the first and the last backtick. For a cell holding a
            // space, `step` and a space, a is 1 and b is 6, so four characters from position 2 are
            // taken. A cell without a pair of backticks becomes empty.
            size_t a = cell.find('`'), b = cell.rfind('`');
            cells.push_back(a == std::string::npos || a == b ? "" : cell.substr(a + 1, b - a - 1));
        }
        // Rows that name a JNI signature; the properties table has none.
        if (cells.size() == 3 && cells[2].rfind('(', 0) == 0)
            rows.insert(cells[0] + "." + cells[1] + " " + cells[2]);
    }
    return rows;
}

}  // namespace

// The record is taken after every call, so a wrong method, a wrong argument or a second call shows
// up at the operation that caused it.
TEST_F(JavaHost, EveryBridgeCallReachesTheSampleBridge) {
    for (const BridgeCall& c : kEveryBridgeCall) {
        c.call();
        EXPECT_EQ(takeCalls(), std::string(c.recorded) + "\n");
    }
    EXPECT_FALSE(env->ExceptionCheck());
}

// Builds the expected list from running code: the recorder collects what the game calls, and the
// native tables add what the glue binds. The sets must be equal, so an outdated row in the guide
// fails as surely as a missing one.
TEST_F(JavaHost, GuideSampleAndGlueListTheSameMethods) {
    HostBridge* jni = getHostBridge();
    SignatureRecorder recorder(jni);
    setHostBridge(&recorder);
    for (const BridgeCall& c : kEveryBridgeCall) c.call();
    // Put back before the recorder goes out of scope, since the bridge is installed as a plain
    // pointer.
    setHostBridge(jni);
    std::set<std::string> expected = recorder.seen;
    std::vector<vgjni::NativeClass> natives = vgjni::callbackClasses();
    natives.push_back(vgjni::lifecycleClass());
    for (const vgjni::NativeClass& c : natives) {
        for (int i = 0; i < c.count; ++i)
            expected.insert(std::string(c.name) + "." + c.methods[i].name + " " +
                            c.methods[i].signature);
    }
    EXPECT_EQ(guideRows(), expected);
    // The sample declares every native the glue binds, with the same signatures.
    EXPECT_TRUE(vgjni::registerCallbacks(env, kPackage));
    EXPECT_TRUE(vgjni::registerLifecycle(env, kPackage));
    EXPECT_FALSE(env->ExceptionCheck());
    takeCalls();
}

TEST_F(JavaHost, ResultsAndTextCrossBothWays) {
    // Mixes characters of one, two, three and four UTF-8 bytes. The last kind is the hard one:
    // JNI's own modified UTF-8 writes such a character as two three-byte halves, which is not
    // standard UTF-8.
    const std::string words = "中文 Ünïcødé 😀";
    setJava("language", words);
    setJava("country", "CN");
    EXPECT_EQ(SDKManager::getLanguage(), words);
    EXPECT_EQ(SDKManager::getCountry(), "CN");
    setJava("bannerHeight", "50");
    EXPECT_EQ(SDKManager::getBannerHeight(), 65);  // 50 + 15, no inset
    SDKManager::onOpenOther("market://details?id=com.brindlefox.Zoo&名=😀");
    std::string calls = takeCalls();
    // Finding the three names as one piece shows that they came in this order with nothing between
    // them.
    EXPECT_NE(calls.find("getLanguage\ngetCountry\ngetBannerHeight\n"), std::string::npos) << calls;
    EXPECT_NE(calls.find("onOpenOther market://details?id=com.brindlefox.Zoo&名=😀"),
              std::string::npos)
        << calls;
}

// A method that throws counts as one without an answer: the language is empty, and the banner
// height falls back to 0 + 15.
TEST_F(JavaHost, AThrowingTextMethodGivesNoAnswer) {
    setThrowing(true);
    EXPECT_EQ(SDKManager::getLanguage(), "");
    EXPECT_EQ(SDKManager::getBannerHeight(), 15);
    // An exception left pending here would spoil the next call into Java, so the glue must have
    // cleared it by now.
    EXPECT_FALSE(env->ExceptionCheck());
    setThrowing(false);
    EXPECT_EQ(SDKManager::getCountry(), "CN");
}

// A failed JNI lookup of a class or method leaves an error pending. The checks between the calls
// show that each skipped call also removed that error.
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
    // The one method that could be called is the only one recorded.
    EXPECT_EQ(takeCalls(), "partial showBanner\n");
}

// Nothing has named the frame thread before the ad SDK's thread calls in: the first case in a
// process, or one after a stop.
TEST_F(JavaHost, CallbacksBeforeTheGameStartsWaitForItsFirstFrame) {
    for (const char* which : {"video-loaded", "banner-loaded"})
        callHost("fireOnWorker", "(Ljava/lang/String;)V", which);
    // The callbacks are kept, not lost. Both flags must stay false now, the video flag also after
    // the start and after a frame refused on another thread, and the first frame on the right
    // thread then sets both.
    EXPECT_FALSE(LockManager::getInstance()->getRewardVideoSuccess());
    EXPECT_FALSE(DataManager::getInstance()->getBannerSuccess());
    EXPECT_FALSE(callHost("step", "()Z")) << "a frame before start";
    startGame();
    std::string launchCalls = takeCalls();
    // Launching already asks the host for the banner's height, before any frame has run.
    EXPECT_NE(launchCalls.find("getBannerHeight"), std::string::npos) << launchCalls;
    EXPECT_FALSE(LockManager::getInstance()->getRewardVideoSuccess());
    EXPECT_FALSE(callHost("stepOnWorker", "()Z")) << "a frame from another thread";
    EXPECT_FALSE(LockManager::getInstance()->getRewardVideoSuccess());
    EXPECT_TRUE(callHost("step", "()Z"));
    EXPECT_TRUE(LockManager::getInstance()->getRewardVideoSuccess());
    EXPECT_TRUE(DataManager::getInstance()->getBannerSuccess());
}

// The test's thread became the frame thread in startGame, so the flags change during the call
// itself, without a step.
TEST_F(JavaHost, CallbacksOnTheFrameThreadRunAtOnce) {
    startGame();
    EXPECT_FALSE(DataManager::getInstance()->getBannerSuccess());
    callHost("fire", "(Ljava/lang/String;)V", "banner-loaded");
    EXPECT_TRUE(DataManager::getInstance()->getBannerSuccess());
    callHost("fire", "(Ljava/lang/String;)V", "video-loaded");
    EXPECT_TRUE(LockManager::getInstance()->getRewardVideoSuccess());
}

TEST_F(JavaHost, CallbacksFromAWorkerThreadWaitForTheNextFrame) {
    startGame();
    // Cleared first, so that a true value later can only come from the callback fired below.
    LockManager::getInstance()->setRewardVideoSuccess(false);
    callHost("fireOnWorker", "(Ljava/lang/String;)V", "video-loaded");
    EXPECT_FALSE(LockManager::getInstance()->getRewardVideoSuccess());
    EXPECT_TRUE(callHost("step", "()Z"));
    EXPECT_TRUE(LockManager::getInstance()->getRewardVideoSuccess());
    // Either close brings the music back, which showing the video silenced.
    for (const char* which : {"video-closed", "video-complete"}) {
        // Repeated in each round because the previous close has turned the volume back up to 1.
        SDKManager::showRewardVideo();
        ASSERT_EQ(ge::Audio::getInstance()->getMusicVolume(), 0.f) << which;
        callHost("fireOnWorker", "(Ljava/lang/String;)V", which);
        EXPECT_EQ(ge::Audio::getInstance()->getMusicVolume(), 0.f) << which;
        EXPECT_TRUE(callHost("step", "()Z"));
        EXPECT_EQ(ge::Audio::getInstance()->getMusicVolume(), 1.f) << which;
    }
}

// Held and playing are separate states. After the resume the music and both loops must no longer
// be held and still be playing, so a pause may not end them.
TEST_F(JavaHost, PauseHoldsTheMusicAndLoopingSoundsAndResumeLetsThemGoOn) {
    startGame();
    SoundManager* sound = SoundManager::getInstance();
    sound->onPlayBgSound("sound/bg.mp3");
    sound->onPlayLoopEffect("sound/pentou.mp3");
    ASSERT_EQ(sound->getLoopEffects().size(), 1u);
    const int loop = int(sound->getLoopEffects()[0].id);
    ge::Audio* audio = ge::Audio::getInstance();
    ASSERT_TRUE(audio->isMusicPlaying());
    ASSERT_TRUE(audio->isEffectPlaying(loop));
    EXPECT_FALSE(audio->isMusicHeld());
    // The phone's UI thread pauses while the render thread goes on stepping.
    callHost("lifecycleOnWorker", "(Ljava/lang/String;)Z", "pause");
    EXPECT_TRUE(callHost("step", "()Z"));
    EXPECT_TRUE(audio->isMusicHeld());
    EXPECT_TRUE(audio->isEffectHeld(loop));
    // What starts while paused starts held.
    const int later = audio->playEffect("sound/lingling.mp3", true);
    // Checked without a step in between: a sound started during the pause is held from its first
    // moment.
    EXPECT_TRUE(audio->isEffectHeld(later));
    callHost("lifecycleOnWorker", "(Ljava/lang/String;)Z", "resume");
    EXPECT_TRUE(callHost("step", "()Z"));
    EXPECT_FALSE(audio->isMusicHeld());
    EXPECT_FALSE(audio->isEffectHeld(loop));
    EXPECT_FALSE(audio->isEffectHeld(later));
    EXPECT_TRUE(audio->isMusicPlaying());
    EXPECT_TRUE(audio->isEffectPlaying(loop));
    EXPECT_TRUE(audio->isEffectPlaying(later));
}

TEST_F(JavaHost, StopEndsTheRunOnTheFrameThreadOnly) {
    startGame();
    // Compared with its earlier value, because other cases in the same process have ended runs
    // too.
    const unsigned endedBefore = ge::RunState::current().getEndedRuns();
    // Asked from another thread, stop returns false and leaves the game running, as the step after
    // it shows.
    EXPECT_FALSE(callHost("lifecycleOnWorker", "(Ljava/lang/String;)Z", "stop"));
    EXPECT_TRUE(callHost("step", "()Z")) << "the game ended when another thread asked";
    // A callback left for the frame thread before the stop goes with that run.
    LockManager::getInstance()->setRewardVideoSuccess(false);
    callHost("fireOnWorker", "(Ljava/lang/String;)V", "video-loaded");
    EXPECT_TRUE(callHost("stop", "()Z"));
    EXPECT_EQ(ge::RunState::current().getEndedRuns(), endedBefore + 1);
    EXPECT_FALSE(callHost("stop", "()Z")) << "a second stop";
    EXPECT_FALSE(callHost("step", "()Z")) << "a frame after stop";
    // The new run would expose a callback carried over from the old one, since its first step
    // would set the flag. It also gives TearDown a game to stop.
    startGame();
    EXPECT_TRUE(callHost("step", "()Z"));
    EXPECT_FALSE(LockManager::getInstance()->getRewardVideoSuccess());
}

TEST_F(JavaHost, ATurnFromTheUiThreadRefitsTheGameAtTheNextFrame) {
    startGame();
    for (int i = 0; i < 60; ++i) ASSERT_TRUE(callHost("step", "()Z"));
    ge::Director* director = ge::Director::getInstance();
    ge::Scene* scene = director->getRunningScene();
    ASSERT_NE(scene, nullptr);
    // The number grows when the game refits itself to a window, so an unchanged value later proves
    // that no refit took place.
    const unsigned fitsBefore = director->getWindowGeneration();
    // Insets go clockwise from the top: top, right, bottom, left.
    auto turn = [&](int w, int h, int top, int right, int bottom, int left) {
        jclass cls = hostClass("TestHost");
        jmethodID id = env->GetStaticMethodID(cls, "turnOnWorker", "(IIIIII)V");
        env->CallStaticVoidMethod(cls, id, w, h, top, right, bottom, left);
        EXPECT_FALSE(clearException());
        env->DeleteLocalRef(cls);
    };
    turn(1024, 768, 0, 44, 21, 44);
    // Queued like a touch: nothing changes until the frame thread's next frame.
    EXPECT_EQ(director->getVisibleSize(), ge::Size(768, 1024));
    EXPECT_TRUE(callHost("step", "()Z"));
    EXPECT_EQ(director->getVisibleSize(), ge::Size(1024, 768));
    EXPECT_EQ(scene->getContentSize(), ge::Size(1024, 768)) << "the scene fills the new window";
    const ge::Rect safe = director->getSafeAreaRect();
    // The origin is the lower left corner, so x is the left inset, 44, and y the bottom one, 21.
    // The size is 1024 - 44 - 44 = 936 by 768 - 0 - 21 = 747.
    EXPECT_EQ(safe.origin, ge::Vec2(44, 21));
    EXPECT_EQ(safe.size, ge::Size(1024 - 88, 768 - 21));
    EXPECT_GT(director->getWindowGeneration(), fitsBefore);
    // Sizes no phone has are ignored, as start refuses them.
    const unsigned fitsAfter = director->getWindowGeneration();
    // Each of these pairs an impossible size with an impossible inset. The size, the insets and
    // the number of refits must all stay as the last good turn left them.
    turn(10, 10, -5, 0, 0, 0);
    turn(100000, 768, 0, 0, 0, 100000);
    EXPECT_TRUE(callHost("step", "()Z"));
    EXPECT_EQ(director->getVisibleSize(), ge::Size(1024, 768));
    EXPECT_EQ(director->getSafeAreaRect().origin, ge::Vec2(44, 21));
    EXPECT_EQ(director->getWindowGeneration(), fitsAfter);
    for (int i = 0; i < 30; ++i) EXPECT_TRUE(callHost("step", "()Z"));
}

TEST_F(JavaHost, TheGatesWordsAreInTheGamesLanguageAndOnlyOnTheFrameThread) {
    startGame();
    jclass local = hostClass("GameLoop");
    ASSERT_NE(local, nullptr);
    // Global: the worker thread below calls through it too.
    auto loop = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    // A method ID may be used on any thread while its class stays loaded, and the global reference
    // keeps it loaded. That lets the lambda below capture both.
    jmethodID words = env->GetStaticMethodID(loop, "parentalGateText", "()Ljava/lang/String;");
    ASSERT_NE(words, nullptr);
    // The JNIEnv is a parameter because the worker thread can't use the one that belongs to the
    // test's thread.
    auto askOn = [loop, words](JNIEnv* e) {
        auto text = static_cast<jstring>(e->CallStaticObjectMethod(loop, words));
        if (e->ExceptionCheck()) {
            e->ExceptionDescribe();
            e->ExceptionClear();
            // A text of its own, so that an exception isn't mistaken for the empty answer expected
            // off the frame thread.
            return std::string("(threw)");
        }
        std::string utf8 = vgjni::toUtf8(e, text);
        e->DeleteLocalRef(text);
        return utf8;
    };
    // For Thai and Arabic the mark is only the start of a letter: U+0E01 is E0 B8 81 in UTF-8, and
    // U+0627 is D8 A7.
    const struct {
        LANGUAGE_TYPE language;
        const char* mark;  // in the language's own script: a word, or its letters' first bytes
    } cases[] = {
        {LANGUAGE_ZHONGWEN, "家长"},
        {LANGUAGE_TAIYU, "\xe0\xb8"},  // U+0E00 onwards
        {LANGUAGE_ALABOYU, "\xd8"},    // U+0600 onwards
        {LANGUAGE_YINGYU, "grown-ups"},
    };
    for (const auto& c : cases) {
        LanguageManager::getInstance()->setCurrentLanguage(c.language);
        const std::string text = askOn(env);
        EXPECT_NE(text.find(c.mark), std::string::npos)
            << "language " << c.language << ": " << text;
    }
    // Off the frame thread the texts are not the caller's to read.
    std::string offThread = "unset";
    std::thread([&] {
        JNIEnv* worker = nullptr;
        // A thread made outside Java has no JNIEnv until it attaches, and it must detach before it
        // ends.
        ASSERT_EQ(vm->AttachCurrentThread(reinterpret_cast<void**>(&worker), nullptr), JNI_OK);
        offThread = askOn(worker);
        vm->DetachCurrentThread();
    }).join();
    // The text started as "unset", so an empty one shows that the worker did ask and was given
    // nothing.
    EXPECT_EQ(offThread, "");
    env->DeleteGlobalRef(loop);
}

TEST(JniStrings, RoundTripsAndReplacesMalformedBytes) {
    // The last sample is given its length because a plain literal would end at the zero byte,
    // which has to survive the trip as well.
    const std::string samples[] = {"",     "plain",   "zh-Hant",
                                   "中文", "😀 emoji", std::string("a\0b", 3)};
    for (const std::string& s : samples) EXPECT_EQ(vgjni::utf16ToUtf8(vgjni::utf8ToUtf16(s)), s);
    // U+1F600 lies above U+FFFF, so UTF-16 needs the two units D83D and DE00 for it.
    EXPECT_EQ(vgjni::utf8ToUtf16("😀").size(), 2u);  // a surrogate pair
    // FF can't begin a character, and C3 opens a two-byte one that the text ends too soon to
    // finish. Each becomes one U+FFFD, written EF BF BD.
    EXPECT_EQ(vgjni::utf16ToUtf8(vgjni::utf8ToUtf16("\xff\xc3")), "\xEF\xBF\xBD\xEF\xBF\xBD");
    // The first half of a surrogate pair without its second half is replaced too, and the x after
    // it is kept.
    EXPECT_EQ(vgjni::utf16ToUtf8(u"\xD800x"), "\xEF\xBF\xBDx");
}
