// Script mode through the real executable: parsing, errors naming their line, screenshots,
// dumps, scene checks and the host log.
#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <tuple>

#include "HostProcess.h"

namespace {

// What one run left behind. The code stays -1 when the pipe could not be opened or the child did
// not exit normally.
struct HostRun {
    int code = -1;
    std::string output;
};

// gtest builds a new fixture for each case, so each case has its own folder for the script,
// pictures, dumps and host.log. Runs within one case share that folder.
class ScriptMode : public ::testing::Test {
  protected:
    std::string dir = scratchFolder();

    // Writes the text over the t.script of any earlier run and starts the host through a shell.
    // The unnamed stream closes at the end of its statement, so the script is complete on disk
    // before the child opens it.
    HostRun run(const std::string& script) {
        std::ofstream(dir + "/t.script") << script;
        std::string cmd = std::string(VG_HOST_EXE) + " --headless --script " + dir +
                          "/t.script --out " + dir + " --data-dir " + dir + "/data 2>&1";
        HostRun r;
        FILE* pipe = popen(cmd.c_str(), "r");
        if (!pipe) return r;
        char buffer[512];
        while (fgets(buffer, sizeof buffer, pipe)) r.output += buffer;
        // pclose waits for the child to end, so the files it wrote can be read as soon as run
        // returns.
        int status = pclose(pipe);
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return r;
    }
};

}  // namespace

// Scene 1 is checked before the wait and scene 2 after 0.6 s, on either side of the logo's 0.5 s.
// The last line is no command at all: exit code 0 shows that nothing after quit counts as an
// error.
TEST_F(ScriptMode, WalksFromLogoToTitleAndWritesPictureAndDump) {
    HostRun r =
        run("# start\nexpect-scene 1\nwait 0.6   # the logo leaves after 0.5 s\n"
            "expect-scene 2\nwait 3\nscreenshot title.png\ndump title.json\nquit\n"
            "unknown-after-quit\n");
    ASSERT_EQ(r.code, 0) << r.output;
    std::string png = readFile(dir + "/title.png");
    ASSERT_GT(png.size(), 8u);
    // A PNG file opens with an eight-byte signature whose second to fourth bytes are these
    // letters, so the first byte is skipped.
    EXPECT_EQ(png.substr(1, 3), "PNG");
    rapidjson::Document dump;
    dump.Parse(readFile(dir + "/title.json").c_str());
    ASSERT_TRUE(dump.IsObject());
    EXPECT_STREQ(dump["type"].GetString(), "scene");
    ASSERT_TRUE(dump["children"].IsArray());
    EXPECT_GE(dump["children"].Size(), 4u);
    const auto& first = dump["children"][0];
    for (const char* key :
         {"name", "tag", "type", "visible", "opacity", "position", "box", "children"})
        EXPECT_TRUE(first.HasMember(key)) << key;
}

TEST_F(ScriptMode, ErrorsNameTheirLine) {
    struct Case {
        const char* script;
        const char* where;
        const char* says;
    };
    const Case cases[] = {
        {"wait 0.1\njump 3\n", "t.script:2:", "jump"},
        {"wait 0.1\n\nwait soon\n", "t.script:3:", "wait"},
        {"expect-scene 7\n", "t.script:1:", "expected scene 7"},
        {"# comment\ntapnode no/such/node\n", "t.script:2:", "no/such/node"},
        {"host fireworks\n", "t.script:1:", "fireworks"},
        {"tap 1\n", "t.script:1:", "tap"},
    };
    for (const Case& c : cases) {
        HostRun r = run(c.script);
        EXPECT_EQ(r.code, 2) << c.script << r.output;
        EXPECT_NE(r.output.find(c.where), std::string::npos) << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
    }
}

// The log holds both directions: calls from the game with their JNI signatures, and callbacks into
// it. The script's own host lines cause the callbacks, so banner-loaded appears as
// onBannerSuccess.
TEST_F(ScriptMode, LogsEveryHostCall) {
    // The title is built 1.3 s after the logo asks for it at 0.5 s.
    HostRun r = run("wait 2\nhost banner-loaded\nhost video-loaded\nquit\n");
    ASSERT_EQ(r.code, 0) << r.output;
    std::string log = readFile(dir + "/host.log");
    EXPECT_NE(log.find("getBannerHeight ()Ljava/lang/String;"), std::string::npos) << log;
    EXPECT_NE(log.find("setBannerY (Ljava/lang/String;)V"), std::string::npos) << log;
    EXPECT_NE(log.find("showBanner ()V"), std::string::npos) << log;
    EXPECT_NE(log.find("callback onBannerSuccess"), std::string::npos) << log;
    EXPECT_NE(log.find("callback onRewardVideoSuccess"), std::string::npos) << log;
}

TEST_F(ScriptMode, AMissingScriptIsReported) {
    // The fixture's run would create the script first, so this case builds its command itself. An
    // unreadable script ends with 1, while a refused one ends with 2.
    std::string cmd = std::string(VG_HOST_EXE) + " --headless --script " + dir +
                      "/none.script --out " + dir + " 2>&1";
    FILE* pipe = popen(cmd.c_str(), "r");
    ASSERT_TRUE(pipe);
    char buffer[256];
    std::string out;
    while (fgets(buffer, sizeof buffer, pipe)) out += buffer;
    int status = pclose(pipe);
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_NE(out.find("cannot read"), std::string::npos);
}

TEST_F(ScriptMode, ScriptsThatAreNotPlainFilesOfSaneSizeAreRefused) {
    // 1 << 20 is 1048576 characters, and the newline makes 1048577 bytes.
    std::ofstream(dir + "/big.script")
        << std::string(1 << 20, '#') << "\n";  // a comment line one byte past the limit
    struct Case {
        std::string script;
        const char* says;
    };
    // Reading /dev/zero never reaches an end, so the kind of file has to be checked before its
    // content is read.
    const Case cases[] = {{dir, "is a folder"},
                          {"/dev/zero", "not a regular file"},
                          {dir + "/big.script", "too large"}};
    for (const Case& c : cases) {
        std::string err;
        EXPECT_EQ(HostProcess::run({"--headless", "--script", c.script, "--out", dir, "--data-dir",
                                    dir + "/data"},
                                   dir, nullptr, &err),
                  2)
            << c.script;
        // No line has been read at this point, so the message names the path alone, without a line
        // number.
        EXPECT_NE(err.find(c.script + ": "), std::string::npos) << err;
        EXPECT_NE(err.find(c.says), std::string::npos) << err;
    }
}

// The values fail in different ways. 1e40 is beyond what a float can hold, 86400.5 is half a
// second over the limit, and nan compares false with everything, so a plain test for too small or
// too large would let it through.
TEST_F(ScriptMode, TimesThatCannotBeKeptAreRefusedByName) {
    struct Case {
        const char* line;
        const char* says;
    };
    const Case cases[] = {
        {"wait 1e30", "wait wants seconds from 0 to 86400, not '1e30'"},
        {"wait inf", "not 'inf'"},
        {"wait nan", "not 'nan'"},
        {"wait 1e40", "not '1e40'"},
        {"wait 86400.5", "not '86400.5'"},
        {"wait -1", "not '-1'"},
        {"wait abc", "not 'abc'"},
        {"drag 10 10 50 50 1e30", "drag wants seconds from 0 to 86400, not '1e30'"},
        {"dragnode start 5 5 inf", "not 'inf'"},
        {"tap 10 nan", "'tap' wants numbers, not 'nan'"},
    };
    for (const Case& c : cases) {
        // If the first line were accepted, quit would end the run with 0, so the 2 expected below
        // must come from the tested line.
        HostRun r = run(std::string(c.line) + "\nquit\n");
        EXPECT_EQ(r.code, 2) << c.line << r.output;
        EXPECT_NE(r.output.find("t.script:1: "), std::string::npos) << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
    }
}

// The word is one x and 200000 y, 200001 bytes in all. The message has to show its beginning and
// its full size without repeating the rest, and the log has to stay short as well.
TEST_F(ScriptMode, AHugeUnknownWordIsQuotedCutShort) {
    std::string word = "x" + std::string(200000, 'y');
    HostRun r = run("wait 0.1\n" + word + " 1\n");
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.output.find("t.script:2: cannot understand 'xyyy"), std::string::npos)
        << r.output.substr(0, 300);
    EXPECT_NE(r.output.find("(200001 bytes)"), std::string::npos) << r.output.substr(0, 300);
    EXPECT_LT(r.output.size(), 1000u);
    EXPECT_LT(readFile(dir + "/host.log").size(), 10000u);
}

// HostProcess::run keeps stdout apart from stderr. The comparison below is exact, so a single line
// from stderr in the same text would break it.
TEST_F(ScriptMode, PrintsEachScreenWithWhatItSavedAndTheFolderAtTheEnd) {
    // The first picture is taken before the wait and belongs to the logo; the second picture and
    // the dump come after it and share the title's line.
    std::ofstream(dir + "/t.script") << "screenshot a.png\nwait 0.6   # the title comes\n"
                                        "screenshot b.png\ndump b.json\nwait 0.1\nquit\n";
    std::string out;
    ASSERT_EQ(HostProcess::run({"--headless", "--script", dir + "/t.script", "--out", dir,
                                "--data-dir", dir + "/data"},
                               dir, &out),
              0);
    // The host prints the resolved path, which differs from dir when the temporary folder is
    // reached through a symbolic link. Given a null buffer, realpath allocates the result, so it
    // has to be freed.
    char* real = realpath(dir.c_str(), nullptr);
    ASSERT_TRUE(real);
    std::string folder = real;
    free(real);
    EXPECT_EQ(out,
              "logo (scene 1): saved a.png\ntitle (scene 2): saved b.png b.json\n"
              "Screenshots in " +
                  folder + "\n");
}

TEST_F(ScriptMode, ResizeTurnsTheDeviceMidPlay) {
    // The first resize gives four insets after the size and the second gives none; both forms are
    // accepted.
    HostRun r =
        run("wait 0.6\nresize 600 1300 47 0 34 0\nwait 1\ndump phone.json\n"
            "resize 900 700\nwait 0.5\ndump wide.json\nexpect-scene 2\n");
    ASSERT_EQ(r.code, 0) << r.output;
    for (const auto& [file, w, h] :
         {std::tuple<const char*, double, double>{"phone.json", 600, 1300},
          {"wide.json", 900, 700}}) {
        rapidjson::Document dump;
        dump.Parse(readFile(dir + "/" + file).c_str());
        ASSERT_TRUE(dump.IsObject()) << file;
        // The scene and its layers fill the new window.
        EXPECT_DOUBLE_EQ(dump["box"]["w"].GetDouble(), w) << file;
        EXPECT_DOUBLE_EQ(dump["box"]["h"].GetDouble(), h) << file;
        EXPECT_DOUBLE_EQ(dump["children"][0]["box"]["w"].GetDouble(), w) << file;
    }
    struct Case {
        const char* line;
        const char* says;
    };
    // A side of 0 is just under the smallest allowed and 1e9 far over the largest. A lone width is
    // refused for its number of arguments, before any range matters.
    const Case refused[] = {
        {"resize 0 1024", "resize wants a window of 1 to 16384 points each way, not '0' x '1024'"},
        {"resize 768 1e9", "not '768' x '1e9'"},
        {"resize 768 1024 -1 0 0 0", "resize wants insets of 0 or more points"},
        {"resize 768 nan", "'resize' wants numbers, not 'nan'"},
        {"resize 768", "cannot understand 'resize' with 1 argument(s)"},
    };
    for (const Case& c : refused) {
        HostRun bad = run(std::string(c.line) + "\nquit\n");
        EXPECT_EQ(bad.code, 2) << c.line << bad.output;
        EXPECT_NE(bad.output.find(c.says), std::string::npos) << bad.output;
    }
}
