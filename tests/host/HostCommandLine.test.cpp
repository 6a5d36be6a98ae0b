// A newcomer's first runs of the real executable: help, version, bad options, missing
// resources and a data folder that cannot be written.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "HostProcess.h"
#include "host/common/HostOptions.h"

namespace {

// The closing newline adds no extra entry: "a\n" gives one line and empty text gives none. The
// tests that expect exactly one line on stderr rely on this.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// Group 2 leaves out the character before the option, so "[--size WxH]" gives "--size". An option
// counts only at the start or after white space, "[" or ",", so the "-dir" inside "--data-dir" is
// not taken for one of its own. Repeats fall together in the set.
std::set<std::string> optionsIn(const std::string& text) {
    std::set<std::string> found;
    std::regex option("(^|[\\s\\[,])(--?[a-z][a-z-]*)");
    for (std::sregex_iterator it(text.begin(), text.end(), option), end; it != end; ++it)
        found.insert((*it)[2]);
    return found;
}

// The arguments come by value because argv needs writable characters. The parsed options are
// dropped, as callers want only the verdict and the message.
bool parses(std::vector<std::string> args, std::string& error) {
    std::vector<char*> argv;
    static std::string program = "vanityglow";
    argv.push_back(program.data());
    for (std::string& a : args) argv.push_back(a.data());
    HostOptions o;
    return parseHostOptions(int(argv.size()), argv.data(), o, error);
}

}  // namespace

TEST(HostCommandLine, HelpGoesToStdoutWithASentenceForEveryOption) {
    std::string dir = scratchFolder(), out, err;
    ASSERT_EQ(HostProcess::run({"--help"}, dir, &out, &err), 0) << err;
    EXPECT_EQ(err, "");
    // Each option line: the option, its value's placeholder, and one sentence.
    std::regex row(R"(  (--?[a-z-]+)(?:, --?[a-z-]+)?(?: ([A-Za-z,]+))?\s{2,}[A-Z].*\.)");
    std::set<std::string> helped;
    // A placeholder the help names but this table lacks fails the test below, so an option with a
    // new kind of value needs a sample here.
    const std::map<std::string, std::string> samples = {
        {"WxH", "576x768"}, {"N", "12"},  {"T,R,B,L", "47,0,34,0"}, {"xx", "en"}, {"XX", "GB"},
        {"DIR", dir},       {"FILE", "s"}};
    for (const std::string& line : lines(out)) {
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix check that passes over headings and other text.
        if (line.rfind("  -", 0) != 0) continue;
        std::smatch m;
        ASSERT_TRUE(std::regex_match(line, m, row)) << line;
        // Only the first spelling on the line is recorded and tried; a second one after the comma
        // is matched by the pattern but not captured.
        helped.insert(m[1]);
        // What the help offers the parser takes, with a value of the kind it names.
        std::vector<std::string> args{m[1]};
        // An option without a placeholder leaves this group unmatched, which reads as an empty
        // string, and the option is then tried alone.
        std::string placeholder = m[2];
        if (!placeholder.empty()) {
            ASSERT_TRUE(samples.count(placeholder)) << line;
            args.push_back(samples.at(placeholder));
        }
        std::string error;
        // A refusal for another reason is fine here. "--headless" alone is a known option that the
        // parser still turns down, so only a message with "unknown" in it counts against the help.
        EXPECT_TRUE(parses(args, error) || error.find("unknown") == std::string::npos)
            << line << ": " << error;
    }
    // Every option of the short synopsis has its sentence.
    for (const std::string& option : optionsIn(hostUsage()))
        EXPECT_TRUE(helped.count(option)) << option;
    // A floor on the count, so that help text in which few lines look like options cannot pass by
    // skipping the loop.
    EXPECT_GE(helped.size(), 12u) << out;
}

TEST(HostCommandLine, VersionIsTheProjectVersion) {
    std::string dir = scratchFolder(), out, err;
    ASSERT_EQ(HostProcess::run({"--version"}, dir, &out, &err), 0) << err;
    // The version macro has to be a string literal, since it is joined to its neighbours at
    // compile time.
    EXPECT_EQ(out, "vanityglow " VG_PROJECT_VERSION "\n");
}

TEST(HostCommandLine, ABadOptionNamesItselfAndWhatIsAllowed) {
    struct Case {
        std::vector<std::string> args;
        std::vector<const char*> says;
    };
    // Two dashes and 100000 letters make the 100002 bytes the message must report, while the limit
    // of 1000 bytes on stderr below means the name itself has to be cut short.
    const std::string huge = "--" + std::string(100000, 'q');
    // In the second case the first "--size" is good, so the message has to come from the repeated
    // one: a later bad value is not hidden by an earlier good one.
    const Case cases[] = {
        {{"--size", "100x100abc"}, {"'100x100abc'", "64 to 8192"}},
        {{"--size", "100x100", "--size", "+100x100"}, {"'+100x100'", "WxH"}},
        {{"--size", "9000x100"}, {"'9000x100'", "64 to 8192"}},
        {{"--safe-area-top", "4pt"}, {"'4pt'", "0 to 4096"}},
        {{"--size"}, {"--size needs a value", "WxH"}},
        {{"--fly"}, {"'--fly'", "--help"}},
        {{huge}, {"'--qqqq", "100002 bytes"}},
    };
    for (const Case& c : cases) {
        std::string dir = scratchFolder(), out, err;
        // Each bad command line must end with the same code, 64, and leave stdout empty, so a
        // script reading stdout never gets an error as data.
        EXPECT_EQ(HostProcess::run(c.args, dir, &out, &err), 64) << c.args[0] << err;
        EXPECT_EQ(out, "");
        for (const char* text : c.says) EXPECT_NE(err.find(text), std::string::npos) << err;
        EXPECT_LT(err.size(), 1000u) << c.args[0];
    }
}

TEST(HostCommandLine, ResourcesThatAreNotThereSayWhereAndHowToBuildThem) {
    std::string dir = scratchFolder();
    // Two ways to have no resources: "nowhere" is never created, while "empty" exists but holds
    // nothing. Both must give the same kind of message.
    mkdir((dir + "/empty").c_str(), 0755);
    std::ofstream(dir + "/s.script") << "wait 0.1\nquit\n";
    for (const std::string& res : {dir + "/nowhere", dir + "/empty"}) {
        for (bool headless : {true, false}) {
            std::vector<std::string> args{"--res", res, "--data-dir", dir + "/data"};
            // Without "--headless" the same single line is wanted, so a run that complained about
            // a display before looking at its resources would fail here.
            if (headless)
                args.insert(args.end(),
                            {"--headless", "--script", dir + "/s.script", "--out", dir});
            std::string out, err;
            EXPECT_NE(HostProcess::run(args, dir, &out, &err), 0) << res;
            std::vector<std::string> said = lines(err);
            ASSERT_EQ(said.size(), 1u) << err;
            EXPECT_NE(said[0].find(res), std::string::npos) << err;
            EXPECT_NE(said[0].find("--target assets"), std::string::npos) << err;
        }
    }
}

TEST(HostCommandLine, AnUnwritableDataFolderIsToldOnceAtStart) {
    std::string dir = scratchFolder();
    std::ofstream(dir + "/s.script") << "wait 0.1\nquit\n";
    std::ofstream(dir + "/plain-file") << "x";
    // A folder below a plain file cannot be made, not even by root.
    struct Case {
        std::string data;
        int warnings;
    };
    // The second case is the control: its folder can be made, so the warning must not appear at
    // all.
    const Case cases[] = {{dir + "/plain-file/data", 1}, {dir + "/data", 0}};
    for (const Case& c : cases) {
        std::string out, err;
        ASSERT_EQ(HostProcess::run({"--headless", "--script", dir + "/s.script", "--out", dir,
                                    "--data-dir", c.data},
                                   dir, &out, &err),
                  0)
            << err;
        // Each line holding the phrase adds one, so a warning repeated later in the run makes 2
        // and fails.
        int warnings = 0;
        for (const std::string& line : lines(err))
            warnings += line.find("sound switch will not be kept") != std::string::npos;
        EXPECT_EQ(warnings, c.warnings) << err;
        if (c.warnings) {
            EXPECT_NE(lines(err)[0].find(c.data), std::string::npos) << err;
        }
    }
}

TEST(HostCommandLine, AWindowWithNoDisplaySaysSoAndEnds) {
    // As a shell with no desktop starts it: no display, no driver asked for by name.
    std::map<std::string, std::string> kept;
    // Values are saved before they are removed. A variable that was not set gets no entry in the
    // map and so stays unset afterwards.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
        if (const char* value = std::getenv(name)) kept[name] = value;
        unsetenv(name);
    }
    std::string dir = scratchFolder(), out, err;
    int code = HostProcess::run({"--data-dir", dir + "/data"}, dir, &out, &err);
    // The environment is put back before the first check, because a failed ASSERT leaves the test
    // at once and later tests in this process would run without these variables.
    for (const auto& [name, value] : kept) setenv(name.c_str(), value.c_str(), 1);
    EXPECT_EQ(code, 1) << err;
    // SDL's own probing may print a line of its own first; ours is one line, the last.
    std::vector<std::string> said = lines(err);
    // Calling back() on an empty vector is undefined, so this has to end the test first.
    ASSERT_FALSE(said.empty());
    EXPECT_NE(said.back().find("no display"), std::string::npos) << err;
    EXPECT_NE(said.back().find("--headless"), std::string::npos) << err;
}
