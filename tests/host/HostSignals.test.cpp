// A headless run ends promptly on SIGTERM and SIGINT, with its log written to the end.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "HostProcess.h"

TEST(HostSignals, AHeadlessRunStopsPromptlyWithItsLogWritten) {
    struct Case {
        int signal;
        int code;
        const char* name;
    };
    const Case cases[] = {{SIGTERM, 143, "SIGTERM"}, {SIGINT, 130, "SIGINT"}};
    for (const Case& c : cases) {
        std::string dir = scratchFolder();
        std::ofstream(dir + "/day.script") << "wait 86400\n";
        HostProcess host({"--headless", "--script", dir + "/day.script", "--out", dir, "--data-dir",
                          dir + "/data"},
                         dir);
        // Signal once the game is well under way: the title has asked for its banner.
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (readFile(dir + "/host.log").find("showBanner") == std::string::npos &&
               std::chrono::steady_clock::now() < until && !host.waitFor(0))
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ASSERT_FALSE(host.waitFor(0)) << host.err();
        ASSERT_EQ(kill(host.pid(), c.signal), 0);
        ASSERT_TRUE(host.waitFor(30)) << c.name << " did not stop the run";
        EXPECT_EQ(host.code(), c.code) << host.err();
        std::string log = readFile(dir + "/host.log");
        EXPECT_NE(log.find(std::string("script stopped by ") + c.name + " at line 1\n"),
                  std::string::npos)
            << log;
        EXPECT_NE(host.err().find(c.name), std::string::npos) << host.err();
    }
}
