// Two service processes over one PostgreSQL, as behind a load balancer.
#include "ServerProcess.h"
#include "TestStore.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <map>
#include <set>
#include <thread>

namespace {

using lumo_test::ServerProcess;
using lumo_test::TestStore;

// The maker key goes in a file, as a deployment gives it.
std::string makerKeyFile() {
    static lumo_test::ScratchDir dir;
    static const std::string path = [] {
        std::ofstream(dir.file("maker.key")) << lumo_test::kMakerKey << "\n";
        return dir.file("maker.key");
    }();
    return path;
}

std::vector<std::string> serviceArgs(const TestStore& store) {
    return {"--port",           "0",           "--database",
            store.address(),    "--icons",     LUMO_TEST_ICON_DIR,
            "--maker-key-file", makerKeyFile()};
}

std::string checkIn(int serial) {
    return "app_code=V" + std::to_string(1000000 + serial) + "&app_bag=com.brindlefox.Sender";
}

TEST(SharedStoreTest, ReportsFromEitherProcessAreCountedByBoth) {
    TestStore store;
    ASSERT_TRUE(store.ready());
    ServerProcess first(serviceArgs(store)), second(serviceArgs(store));
    int ports[] = {first.listeningPort(), second.listeningPort()};
    ASSERT_GT(ports[0], 0);
    ASSERT_GT(ports[1], 0);
    for (int i = 0; i < 10; ++i) {
        httplib::Client client("127.0.0.1", ports[i % 2]);
        auto res =
            client.Post("/v1/api/moreClick", "country=RU&app_code=V2024001", lumo_test::kFormType);
        ASSERT_TRUE(res && res->status == 200) << i;
    }
    for (int port : ports) {
        httplib::Client client("127.0.0.1", port);
        auto res = client.Get("/stats.json", lumo_test::kMakerHeaders);
        ASSERT_TRUE(res);
        EXPECT_EQ(res->body, R"({"check_in":0,"more_games":10,"rate_us":0})");
    }
}

// Senders stream check-ins, each with a code of its own, to both processes; one process is
// killed mid-stream and its senders go on with the other, without resending what was lost.
TEST(SharedStoreTest, KillingOneProcessMidStreamLosesNoAcknowledgedReportAndDoublesNone) {
    TestStore store;
    ASSERT_TRUE(store.ready());
    ServerProcess victim(serviceArgs(store)), survivor(serviceArgs(store));
    const int victimPort = victim.listeningPort(), survivorPort = survivor.listeningPort();
    ASSERT_GT(victimPort, 0);
    ASSERT_GT(survivorPort, 0);

    const int kSenders = 8, kPerSender = 400;
    std::vector<std::vector<int>> acknowledged(kSenders);
    std::atomic<int> ackedByVictim{0}, unanswered{0};
    std::vector<std::thread> senders;
    for (int s = 0; s < kSenders; ++s)
        senders.emplace_back([&, s] {
            bool toVictim = s % 2 == 0;
            auto client = std::make_unique<httplib::Client>("127.0.0.1",
                                                            toVictim ? victimPort : survivorPort);
            for (int i = 0; i < kPerSender; ++i) {
                int serial = s * kPerSender + i;
                auto res = client->Post("/v1/api/checkCode", checkIn(serial), lumo_test::kFormType);
                if (res && res->status == 200) {
                    acknowledged[s].push_back(serial);
                    if (toVictim) ++ackedByVictim;
                    continue;
                }
                ++unanswered;
                if (toVictim) {
                    toVictim = false;
                    client = std::make_unique<httplib::Client>("127.0.0.1", survivorPort);
                }
            }
        });
    auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (ackedByVictim < 300 && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    victim.stop(SIGKILL);
    for (std::thread& sender : senders) sender.join();

    std::map<std::string, int> rowsPerCode;
    for (const auto& row : store.query("SELECT app_code, count(*) FROM reports GROUP BY app_code"))
        rowsPerCode[row[0]] = std::stoi(row[1]);
    size_t acked = 0;
    for (const std::vector<int>& serials : acknowledged)
        for (int serial : serials) {
            ++acked;
            std::string code = "V" + std::to_string(1000000 + serial);
            EXPECT_EQ(rowsPerCode[code], 1) << code << " was acknowledged";
        }
    size_t rows = 0;
    for (const auto& [code, count] : rowsPerCode) {
        EXPECT_EQ(count, 1) << code;
        rows += size_t(count);
    }
    EXPECT_GE(ackedByVictim, 300) << "the kill came after the victim had acknowledged reports";
    EXPECT_GT(unanswered, 0) << "the kill came mid-stream";
    // Rows beyond the acknowledged ones are reports committed just before the kill whose
    // replies were lost; they can be no more than the requests left unanswered.
    EXPECT_LE(rows - acked, size_t(unanswered));
    httplib::Client client("127.0.0.1", survivorPort);
    auto res = client.Get("/stats.json", lumo_test::kMakerHeaders);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->body,
              "{\"check_in\":" + std::to_string(rows) + ",\"more_games\":0,\"rate_us\":0}");
}

// The database drops the service's connection (a restart, a failover): the service must
// connect again rather than read zero counts or refuse reports from then on.
TEST(SharedStoreTest, ADroppedDatabaseConnectionIsMadeAgain) {
    TestStore store;
    ASSERT_TRUE(store.ready());
    lumo_test::TestServer server(store.address());
    ASSERT_TRUE(server.started());
    ASSERT_EQ(server.post("/v1/api/moreClick", "country=RU&app_code=V2024001"), 200);
    const std::string dropAll =
        "SELECT count(pg_terminate_backend(pid)) FROM pg_stat_activity"
        " WHERE datname = current_database() AND pid <> pg_backend_pid()";
    ASSERT_EQ(store.query(dropAll), (std::vector<std::vector<std::string>>{{"1"}}));
    EXPECT_EQ(server.count("more_games"), 1);
    ASSERT_EQ(store.query(dropAll), (std::vector<std::vector<std::string>>{{"1"}}));
    // The report sent into the dropped connection fails before its commit was asked for, so
    // it surely was not stored and goes again through a new connection.
    EXPECT_EQ(server.post("/v1/api/moreClick", "country=RU&app_code=V2024002"), 200);
    EXPECT_EQ(server.post("/v1/api/moreClick", "country=RU&app_code=V2024003"), 200);
    EXPECT_EQ(server.count("more_games"), 3);
    EXPECT_EQ(store.query("SELECT count(DISTINCT app_code) FROM reports"),
              (std::vector<std::vector<std::string>>{{"3"}}));
}

}  // namespace
