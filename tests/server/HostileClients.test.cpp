// Clients that are slow, bloated or chatty on purpose: the service must keep answering
// everyone else promptly and must not keep what they send.
#include "RawConnection.h"
#include "ServerProcess.h"
#include "TestServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace {

using lumo_test::kAppListRequest;
using lumo_test::kIconRequest;
using lumo_test::RawConnection;
using lumo_test::ScratchDir;
using lumo_test::ServerProcess;
using lumo_test::TestServer;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

const std::string kCheckInRequest =
    "POST /v1/api/checkCode HTTP/1.1\r\nHost: t\r\n"
    "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: 57\r\n\r\n"
    "app_code=V2024001&app_bag=com.brindlefox.VanityGlowParlor";

double millisSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Opens the slow connections first, then runs two things side by side: a thread that keeps them
// barely alive and notes when each is closed, and ordinary requests timed from this thread.
TEST(HostileClientsTest, ThousandSlowClientsAreHeldWhileOthersAreAnsweredThenClosedInTime) {
    ScratchDir dir;
    TestServer server(dir.file("reports.db"));
    ASSERT_TRUE(server.started());
    const size_t kSlow = 1000;
    std::vector<RawConnection> slow;
    std::vector<Clock::time_point> opened;
    for (size_t i = 0; i < kSlow; ++i) {
        slow.emplace_back(server.port());
        ASSERT_TRUE(slow.back().connected()) << i;
        // Half trickle their headers, half a body their headers promised in full.
        slow.back().send(i % 2 ? "POST /v1/api/checkCode HTTP/1.1\r\n"
                               : "POST /v1/api/checkCode HTTP/1.1\r\nHost: t\r\n"
                                 "Content-Length: 3000\r\n\r\n");
        opened.push_back(Clock::now());
    }
    // One header byte a second on every slow connection, noting when the server gives up.
    std::vector<double> closedAfterMs(kSlow, -1);
    std::atomic<bool> done{false};
    std::thread trickler([&] {
        // Ends the thread even if the server never closes some connections, so the test fails
        // instead of hanging.
        auto giveUp = Clock::now() + std::chrono::seconds(15);
        while (!done && Clock::now() < giveUp) {
            size_t open = 0;
            for (size_t i = 0; i < kSlow; ++i) {
                if (closedAfterMs[i] >= 0) continue;
                if (slow[i].peerClosed()) {
                    closedAfterMs[i] = millisSince(opened[i]);
                    continue;
                }
                ++open;
                // Depending on the connection this lengthens an unfinished header or adds one byte
                // to the 3000 promised, so neither kind of request is ever completed.
                slow[i].send("X");
            }
            if (open == 0) break;
            std::this_thread::sleep_for(milliseconds(250));
        }
    });

    std::vector<double> latencies;
    for (int probe = 0; probe < 150; ++probe) {
        RawConnection client(server.port());
        auto start = Clock::now();
        int status = client.send(kAppListRequest) ? client.readReply() : -1;
        // A failed probe is recorded as a huge time, so it counts as a slow one instead of
        // dropping out of the percentile.
        latencies.push_back(status == 200 ? millisSince(start) : 1e9);
        std::this_thread::sleep_for(milliseconds(10));
    }
    trickler.join();
    done = true;

    std::sort(latencies.begin(), latencies.end());
    // With 150 probes the index is 148, the second largest time, so a single outlier is tolerated
    // and two are not.
    EXPECT_LT(latencies[latencies.size() * 99 / 100], 50.0) << "p99 of ordinary requests, ms";
    size_t closedInTime = std::count_if(closedAfterMs.begin(), closedAfterMs.end(),
                                        [](double ms) { return ms >= 0 && ms < 9000; });
    EXPECT_EQ(closedInTime, kSlow) << "slow connections closed within 9 s";
}

// Sends the bytes until the server stops taking them; how many it took.
size_t sendUntilRefused(RawConnection& connection, const std::string& head,
                        const std::string& chunk, size_t total) {
    // Counts whole chunks only, without the head, and can pass total by less than one chunk: with
    // total 1 and a 32 KiB chunk it sends once and returns 32,768. Bytes still in socket buffers
    // count as taken, so the result can exceed what the server has read.
    size_t sent = 0;
    if (!connection.send(head)) return 0;
    while (sent < total && connection.send(chunk)) sent += chunk.size();
    return sent;
}

std::string manyHeaders(int count, size_t valueBytes) {
    std::string lines;
    for (int i = 0; i < count; ++i)
        lines += "X-Pad-" + std::to_string(i) + ": " + std::string(valueBytes, 'v') + "\r\n";
    return lines;
}

TEST(HostileClientsTest, OversizedHeadersAreRefusedAtOnceAndTheirMemoryIsNotKept) {
    ScratchDir dir;
    ServerProcess process({"--port", "0", "--db", dir.file("reports.db")});
    int port = process.listeningPort();
    ASSERT_GT(port, 0);
    {
        RawConnection warm(port);
        ASSERT_TRUE(warm.send(kAppListRequest));
        ASSERT_EQ(warm.readReply(), 200);
    }
    long before = process.residentKiB();

    struct Case {
        std::string name, head, chunk;
        size_t total;
    };
    const std::string get = "GET /icons/moon_rocket.png HTTP/1.1\r\nHost: t\r\n";
    const Case cases[] = {
        {"one 40 MB header", get + "X-Pad: ", std::string(64 * 1024, 'a'), 40u << 20},
        {"40 MB of 8 KB headers", get, manyHeaders(8, 8000), 40u << 20},
        {"10,000 headers", get, manyHeaders(10000, 1), 1},
        {"200 small headers", get, manyHeaders(200, 4), 1},
        {"a 32 KB header", get + "X-Pad: ", std::string(32 * 1024, 'a'), 1},
    };
    for (const Case& c : cases) {
        RawConnection client(port);
        size_t taken = sendUntilRefused(client, c.head, c.chunk, c.total);
        client.send("\r\n");
        EXPECT_LT(taken, size_t(8) << 20) << c.name << ": kept reading past the cap";
        int status = client.readReply();
        EXPECT_TRUE(status == 431 || status == -1) << c.name << ": " << status;
    }
    // Ordinary headers well under the cap still pass.
    RawConnection fine(port);
    ASSERT_TRUE(fine.send(get + manyHeaders(40, 200) + "\r\n"));
    EXPECT_EQ(fine.readReply(), 200);

    long after = process.residentKiB();
    ASSERT_GT(before, 0);
    EXPECT_LT(after - before, 16 * 1024) << "KiB kept: before " << before << ", after " << after;
}

TEST(HostileClientsTest, EveryRequestOfAKeptAliveConnectionIsAnsweredPromptly) {
    ScratchDir dir;
    TestServer server(dir.file("reports.db"));
    ASSERT_TRUE(server.started());
    RawConnection client(server.port());
    const std::string requests[] = {kCheckInRequest, kAppListRequest, kIconRequest};
    int slow = 0;
    std::vector<double> times;
    // The three requests take turns on one connection, 15 times each. Every reply is read before
    // the next request is sent, so each time covers one full exchange.
    for (int i = 0; i < 45; ++i) {
        auto start = Clock::now();
        ASSERT_TRUE(client.send(requests[i % 3])) << i;
        ASSERT_EQ(client.readReply(), 200) << i;
        times.push_back(millisSince(start));
        if (times.back() > 30) ++slow;
    }
    std::sort(times.begin(), times.end());
    // Two slow exchanges out of 45 are tolerated as noise; a delay that hits one kind of request
    // each time would give 15.
    EXPECT_LE(slow, 2) << "requests over 30 ms; median " << times[times.size() / 2] << " ms";
}

// At the cap, the connection that has waited longest for a request makes room for a new one,
// so connections that send nothing cannot shut others out; idle ones time out meanwhile.
TEST(HostileClientsTest, AtTheCapTheLongestIdleConnectionMakesRoomAndIdleOnesTimeOut) {
    ScratchDir dir;
    lumo::ServerOptions options = lumo_test::loopbackOptions(dir.file("reports.db"));
    options.maxConnections = 20;
    options.requestTime = milliseconds(2000);
    TestServer server(options);
    ASSERT_TRUE(server.started());
    std::vector<RawConnection> idle;
    for (int i = 0; i < 20; ++i) {
        idle.emplace_back(server.port());
        ASSERT_TRUE(idle.back().connected()) << i;
        if (i % 2) idle.back().send("POST /v1/api/checkCode HTTP/1.1\r\n");
        std::this_thread::sleep_for(milliseconds(10));
    }
    std::this_thread::sleep_for(milliseconds(100));
    // The newcomers stay connected, so each needs a place of its own.
    const int kNewcomers = 5;
    std::vector<RawConnection> newcomers;
    for (int i = 0; i < kNewcomers; ++i) {
        newcomers.emplace_back(server.port());
        auto start = Clock::now();
        ASSERT_TRUE(newcomers.back().send(kAppListRequest)) << i;
        EXPECT_EQ(newcomers.back().readReply(milliseconds(1000)), 200) << i;
        EXPECT_LT(millisSince(start), 200) << i;
    }
    std::this_thread::sleep_for(milliseconds(100));
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(idle[size_t(i)].peerClosed(), i < kNewcomers) << "the oldest go first: " << i;
    for (size_t i = 0; i < idle.size(); ++i)
        EXPECT_TRUE(idle[i].closedWithin(milliseconds(3000))) << "idle past its time: " << i;
}

}  // namespace
