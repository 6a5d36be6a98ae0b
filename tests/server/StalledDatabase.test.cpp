// PostgreSQL that stops answering while its connections stay up (a hung host, a partition, a
// stopped server process): the service must go on answering what needs no store, answer
// every report in time without storing a refused one later, and stop promptly.
#include "RawConnection.h"
#include "ServerProcess.h"
#include "StallingProxy.h"
#include "TestStore.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <thread>
#include <vector>

namespace {

using lumo_test::kAppListRequest;
using lumo_test::kIconRequest;
using lumo_test::RawConnection;
using lumo_test::ServerProcess;
using lumo_test::StallingProxy;
using lumo_test::TestServer;
using lumo_test::TestStore;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// The blank line ends the request, as a GET carries no body; the key is needed because the counts
// are for the maker only.
const std::string kCountsRequest = std::string("GET /stats.json HTTP/1.1\r\nHost: t\r\n") +
                                   "Authorization: Bearer " + lumo_test::kMakerKey + "\r\n\r\n";

// A check-in carrying a code of its own: "V" and seven digits.
std::string checkInRequest(int serial) {
    std::string body = "app_code=V" + std::to_string(1000000 + serial) + "&app_bag=com.a.b";
    // The length is taken from the body actually built: serial 0 gives 33 bytes. A wrong number
    // would leave the server waiting for more or cutting the body short.
    return "POST /v1/api/checkCode HTTP/1.1\r\nHost: t\r\n"
           "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
           std::to_string(body.size()) + "\r\n\r\n" + body;
}

// Must build the same text as checkInRequest, since the tests compare it with the stored rows.
std::string code(int serial) {
    return "V" + std::to_string(1000000 + serial);
}

// A status of -1 means that the request could not be sent or no reply came in time.
struct Timed {
    int status = -1;
    double ms = 0;
};

// Opens a new connection for each request. The clock starts before connecting, so a server slow to
// accept shows in the time too, while the wait limits only the reading of the reply.
Timed timedRequest(int port, const std::string& request, milliseconds wait) {
    auto start = Clock::now();
    RawConnection client(port);
    Timed timed;
    timed.status = client.send(request) ? client.readReply(wait) : -1;
    timed.ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    return timed;
}

// Names the same database as the store's own address but goes through the proxy, so the test can
// still query the database directly while the service is cut off.
std::string viaProxy(const TestStore& store, const StallingProxy& proxy) {
    return "postgresql://lumo@127.0.0.1:" + std::to_string(proxy.port()) + "/" + store.database();
}

// PostgreSQL names its Unix socket after its port, and the proxy passes connections on to this
// one.
std::string clusterSocket() {
    return lumo_test::postgresSocketDir() + "/.s.PGSQL.5432";
}

// Ordered by id, so the codes come in the order they were inserted, and a refused report that
// slipped in late would show up as an extra code.
std::vector<std::string> storedCodes(const TestStore& store) {
    std::vector<std::string> codes;
    for (const auto& row : store.query("SELECT app_code FROM reports ORDER BY id"))
        codes.push_back(row[0]);
    return codes;
}

// Posts check-ins until one is stored or the tries run out; its status.
int postUntilStored(const TestServer& server, int serial) {
    int status = -1;
    // Each try sends the same code again, so a try that was refused yet stored would appear twice
    // in storedCodes.
    for (int attempt = 0; attempt < 30 && status != 200; ++attempt) {
        status = timedRequest(server.port(), checkInRequest(serial), milliseconds(6000)).status;
        if (status != 200) std::this_thread::sleep_for(milliseconds(100));
    }
    return status;
}

TEST(StalledDatabaseTest, AppListAndIconsAreAnsweredAndReportsRefusedInTimeWhileItAnswersNothing) {
    TestStore store;
    ASSERT_TRUE(store.ready());
    StallingProxy proxy(clusterSocket());
    ASSERT_GT(proxy.port(), 0);
    lumo::ServerOptions options = lumo_test::loopbackOptions(viaProxy(store, proxy));
    // Only two threads against eight stalled requests: if each waiting request held a thread, the
    // app list and icon probes below would get no answer.
    options.threads = 2;
    options.reportTime = milliseconds(1500);
    TestServer server(options);
    ASSERT_TRUE(server.started());
    // Stored before the stall, so the service already has a working connection to lose, and row 0
    // is the known starting point.
    ASSERT_EQ(timedRequest(server.port(), checkInRequest(0), milliseconds(5000)).status, 200);
    ASSERT_EQ(server.count("check_in"), 1);

    proxy.stall();
    // More counts reads and reports than the service has threads.
    const int kEach = 4;
    // Sized before the threads start: each thread writes only its own element, so no lock is
    // needed and nothing moves in memory.
    std::vector<Timed> counts(kEach), reports(kEach);
    std::vector<std::thread> clients;
    for (int i = 0; i < kEach; ++i) {
        clients.emplace_back([&, i] {
            counts[i] = timedRequest(server.port(), kCountsRequest, milliseconds(8000));
        });
        clients.emplace_back([&, i] {
            reports[i] = timedRequest(server.port(), checkInRequest(100 + i), milliseconds(8000));
        });
    }
    // Gives the stalled requests time to reach the service, so the probes really compete with
    // them.
    std::this_thread::sleep_for(milliseconds(200));
    for (int probe = 0; probe < 20; ++probe)
        for (const std::string& request : {kAppListRequest, kIconRequest}) {
            Timed answer = timedRequest(server.port(), request, milliseconds(2000));
            EXPECT_EQ(answer.status, 200) << probe << ": " << request.substr(0, 30);
            EXPECT_LT(answer.ms, 500) << probe << ": " << request.substr(0, 30);
        }
    // The results may be read only after the join, which also guarantees that every request has
    // had its answer or timed out.
    for (std::thread& client : clients) client.join();
    for (const Timed& report : reports) {
        // Never sent past the stalled start of its transaction, so surely not stored.
        EXPECT_EQ(report.status, 503);
        EXPECT_LT(report.ms, 1500 + 700) << "the report time is 1.5 s";
    }
    for (const Timed& read : counts) {
        EXPECT_EQ(read.status, 503);
        // The limit of 4700 ms leaves room for two reads of 2 s one after the other, plus 700 ms
        // of slack.
        EXPECT_LT(read.ms, 2 * 2000 + 700) << "a read gives up after 2 s";
    }

    proxy.resume();
    EXPECT_EQ(postUntilStored(server, 200), 200) << "the service connects again";
    // Anything still held back on the stalled connection gets time to reach the database, so a
    // report stored late would be caught below.
    std::this_thread::sleep_for(milliseconds(500));
    EXPECT_EQ(storedCodes(store), (std::vector<std::string>{code(0), code(200)}))
        << "a refused report was stored";
    EXPECT_EQ(server.count("check_in"), 2);
}

// The database gets COMMIT and commits, but its answer never comes: the report's fate is
// unknown to the service, which says so in time and never sends it again.
TEST(StalledDatabaseTest, ACommitWhoseAnswerNeverComesIsAnswered500AndNotSentAgain) {
    TestStore store;
    ASSERT_TRUE(store.ready());
    StallingProxy proxy(clusterSocket());
    ASSERT_GT(proxy.port(), 0);
    lumo::ServerOptions options = lumo_test::loopbackOptions(viaProxy(store, proxy));
    options.reportTime = milliseconds(1500);
    TestServer server(options);
    ASSERT_TRUE(server.started());
    ASSERT_EQ(timedRequest(server.port(), checkInRequest(0), milliseconds(5000)).status, 200);
    // The stall begins only once COMMIT has gone through, so the database has stored the row and
    // just the answer is lost.
    proxy.stallAfterSending("COMMIT");
    Timed unknown = timedRequest(server.port(), checkInRequest(1), milliseconds(8000));
    // The two codes tell the sender different things: 503 means surely not stored, 500 that the
    // report may have been stored.
    EXPECT_EQ(unknown.status, 500);
    EXPECT_LT(unknown.ms, 1500 + 700);
    proxy.resume();
    // Uses a new serial, so the single row for code 1 can only come from the first sending.
    EXPECT_EQ(postUntilStored(server, 2), 200);
    std::this_thread::sleep_for(milliseconds(300));
    EXPECT_EQ(storedCodes(store), (std::vector<std::string>{code(0), code(1), code(2)}))
        << "the report was committed once, and never sent again";
    EXPECT_EQ(server.count("check_in"), 3);
}

// The server process serving the service is stopped.
TEST(StalledDatabaseTest, AStoppedServerProcessIsGivenUpAndTheNextReportGoesThroughANewOne) {
    TestStore store;
    ASSERT_TRUE(store.ready());
    lumo::ServerOptions options = lumo_test::loopbackOptions(store.address());
    options.reportTime = milliseconds(1500);
    TestServer server(options);
    ASSERT_TRUE(server.started());
    ASSERT_EQ(timedRequest(server.port(), checkInRequest(0), milliseconds(5000)).status, 200);
    std::vector<pid_t> stopped;
    // Leaves out the connection running this query, so what remains is the service's own.
    for (const auto& row : store.query("SELECT pid FROM pg_stat_activity"
                                       " WHERE datname = current_database()"
                                       " AND pid <> pg_backend_pid()"))
        stopped.push_back(std::stoi(row[0]));
    ASSERT_EQ(stopped.size(), 1u) << "the service's one connection";
    // A stopped process keeps its socket open, so the service sees silence and not a closed
    // connection, and only its own time limit can end the wait. The signal works only if the
    // database runs on this machine under a user the test may signal.
    for (pid_t pid : stopped) ASSERT_EQ(kill(pid, SIGSTOP), 0);

    // These two go one after the other: the first uses up its 1.5 s on the stopped process, and
    // the second shows that the service has moved to a new connection.
    Timed refused = timedRequest(server.port(), checkInRequest(1), milliseconds(8000));
    Timed next = timedRequest(server.port(), checkInRequest(2), milliseconds(8000));
    // Woken before the checks, so that a failed one cannot leave a database process stopped.
    for (pid_t pid : stopped) kill(pid, SIGCONT);
    EXPECT_EQ(refused.status, 503);
    EXPECT_LT(refused.ms, 1500 + 700);
    EXPECT_EQ(next.status, 200);
    EXPECT_LT(next.ms, 1500);
    // The woken process may now work through what it had been sent, so the rows are checked only
    // after a pause: code 1 must still be missing.
    std::this_thread::sleep_for(milliseconds(500));
    EXPECT_EQ(storedCodes(store), (std::vector<std::string>{code(0), code(2)}));
}

TEST(StalledDatabaseTest, SigtermEndsWithinSecondsWhileItAnswersNothing) {
    TestStore store;
    ASSERT_TRUE(store.ready());
    StallingProxy proxy(clusterSocket());
    ASSERT_GT(proxy.port(), 0);
    lumo_test::ScratchDir dir;
    std::ofstream(dir.file("maker.key")) << lumo_test::kMakerKey << "\n";
    ServerProcess process({"--port", "0", "--database", viaProxy(store, proxy), "--icons",
                           LUMO_TEST_ICON_DIR, "--report-time", "2000", "--maker-key-file",
                           dir.file("maker.key")});
    int port = process.listeningPort();
    ASSERT_GT(port, 0);
    ASSERT_EQ(timedRequest(port, checkInRequest(0), milliseconds(5000)).status, 200);
    proxy.stall();
    // A report and a count read are in flight when the signal comes.
    RawConnection pending(port), counting(port);
    ASSERT_TRUE(pending.send(checkInRequest(1)));
    ASSERT_TRUE(counting.send(kCountsRequest));
    // Lets both requests reach the service and get stuck, so the signal finds them in flight.
    std::this_thread::sleep_for(milliseconds(300));
    auto start = Clock::now();
    // 0 means that the process exited by itself. The 15 s only keep a hang from blocking the test,
    // which would then give -2; the real limit is the 3 s below, 2 s for the report and 1 s of
    // slack.
    EXPECT_EQ(process.stopWithin(SIGTERM, milliseconds(15000)), 0);
    double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    EXPECT_LT(ms, 3000) << "the report in flight has 2 s";
    // Lets through whatever the proxy still held after the process has gone, to show that the
    // unanswered report is not stored afterwards.
    proxy.resume();
    std::this_thread::sleep_for(milliseconds(500));
    EXPECT_EQ(storedCodes(store), (std::vector<std::string>{code(0)}));
}

}  // namespace
