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

namespace {

struct HostRun {
    int code = -1;
    std::string output;
};

std::string tempFolder() {
    char pattern[] = "/tmp/vg-host-XXXXXX";
    const char* dir = mkdtemp(pattern);
    return dir ? dir : "/tmp";
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class ScriptMode : public ::testing::Test {
protected:
    std::string dir = tempFolder();

    HostRun run(const std::string& script) {
        std::ofstream(dir + "/t.script") << script;
        std::string cmd = std::string(VG_HOST_EXE) + " --headless --script " + dir +
                          "/t.script --out " + dir + " --data-dir " + dir + "/data 2>&1";
        HostRun r;
        FILE* pipe = popen(cmd.c_str(), "r");
        if (!pipe) return r;
        char buffer[512];
        while (fgets(buffer, sizeof buffer, pipe)) r.output += buffer;
        int status = pclose(pipe);
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return r;
    }
};

}  // namespace

TEST_F(ScriptMode, WalksFromLogoToTitleAndWritesPictureAndDump) {
    HostRun r = run("# start\nexpect-scene 1\nwait 0.6   # the logo leaves after 0.5 s\n"
                "expect-scene 2\nwait 3\nscreenshot title.png\ndump title.json\nquit\n"
                "unknown-after-quit\n");
    ASSERT_EQ(r.code, 0) << r.output;
    std::string png = readFile(dir + "/title.png");
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
    rapidjson::Document dump;
    dump.Parse(readFile(dir + "/title.json").c_str());
    ASSERT_TRUE(dump.IsObject());
    EXPECT_STREQ(dump["type"].GetString(), "scene");
    ASSERT_TRUE(dump["children"].IsArray());
    EXPECT_GE(dump["children"].Size(), 4u);
    const auto& first = dump["children"][0];
    for (const char* key : {"name", "tag", "type", "visible", "opacity", "position", "box", "children"})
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
