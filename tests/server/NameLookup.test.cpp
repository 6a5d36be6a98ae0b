// The database's host name is looked up within each call's deadline: a name server that
// stalls must not hold a store thread, and a name it does answer reaches the real cluster.
#include "StallingProxy.h"
#include "TestStore.h"

#include "server/PgConnection.h"

#include <gtest/gtest.h>

#include <libpq-fe.h>
#include <condition_variable>
#include <mutex>

namespace {

using lumo::PgConnection;
using lumo_test::StallingProxy;
using lumo_test::TestStore;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// A resolver that answers from a table, or holds every caller until it is let go.
class FakeResolver {
  public:
    explicit FakeResolver(std::string answer, bool holding = false)
        : state_(std::make_shared<State>()) {
        state_->answer = std::move(answer);
        state_->holding = holding;
    }
    lumo::HostLookup::Resolve function() const {
        return [state = state_](const std::string& host) {
            std::unique_lock<std::mutex> hold(state->lock);
            state->asked.push_back(host);
            state->changed.wait(hold, [&] { return !state->holding; });
            return state->answer;
        };
    }
    void letGo() {
        std::lock_guard<std::mutex> hold(state_->lock);
        state_->holding = false;
        state_->changed.notify_all();
    }
    std::vector<std::string> asked() const {
        std::lock_guard<std::mutex> hold(state_->lock);
        return state_->asked;
    }

  private:
    struct State {
        std::mutex lock;
        std::condition_variable changed;
        std::string answer;
        bool holding = false;
        std::vector<std::string> asked;
    };
    std::shared_ptr<State> state_;
};

std::string clusterSocket() {
    return lumo_test::postgresSocketDir() + "/.s.PGSQL.5432";
}

std::string byName(const std::string& host, const StallingProxy& proxy, const TestStore& store) {
    return "postgresql://lumo@" + host + ":" + std::to_string(proxy.port()) + "/" +
           store.database();
}

bool answersOne(PgConnection& conn) {
    PgConnection::Result one = conn.run("SELECT 1", {}, Clock::now() + milliseconds(5000));
    return one && PQntuples(one.get()) == 1 && std::string(PQgetvalue(one.get(), 0, 0)) == "1";
}

TEST(NameLookup, AStalledNameServerCostsTheDeadlineAndOneLookupThenTheAnswerIsUsed) {
    TestStore store;
    ASSERT_TRUE(store.ready());
    StallingProxy proxy(clusterSocket());
    FakeResolver resolver("127.0.0.1", true);
    PgConnection conn(byName("db.stalled.test", proxy, store), resolver.function());

    for (int attempt = 0; attempt < 3; ++attempt) {
        auto start = Clock::now();
        EXPECT_FALSE(conn.open(start + milliseconds(200)));
        EXPECT_LT(Clock::now() - start, milliseconds(2000));
        EXPECT_NE(conn.lastError().find("name lookup"), std::string::npos) << conn.lastError();
    }
    // The calls that ran out of time waited on one lookup, not one each.
    EXPECT_EQ(resolver.asked(), std::vector<std::string>{"db.stalled.test"});

    resolver.letGo();
    ASSERT_TRUE(conn.open(Clock::now() + milliseconds(5000))) << conn.lastError();
    EXPECT_TRUE(answersOne(conn));
}

TEST(NameLookup, WhatTheResolverAnswersDecidesWhereAndWhetherItConnects) {
    TestStore store;
    ASSERT_TRUE(store.ready());
    StallingProxy proxy(clusterSocket());
    struct Case {
        std::string address;
        std::string answer;
        bool connects;
        std::vector<std::string> asked;
    };
    const std::string port = std::to_string(proxy.port());
    const std::string db = store.database();
    const Case cases[] = {
        {byName("db.example.test", proxy, store), "127.0.0.1", true, {"db.example.test"}},
        {byName("gone.example.test", proxy, store), "", false, {"gone.example.test"}},
        // Digits, a socket folder or a hostaddr of the address's own: nothing to look up.
        {byName("127.0.0.1", proxy, store), "", true, {}},
        {store.address(), "", true, {}},
        {"host=db.example.test hostaddr=127.0.0.1 port=" + port + " user=lumo dbname=" + db,
         "",
         true,
         {}},
        // Several hosts: the first cannot be found, so none is tried.
        {"host=gone.example.test,127.0.0.1 port=" + port + " user=lumo dbname=" + db,
         "",
         false,
         {"gone.example.test"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        FakeResolver resolver(c.answer);
        PgConnection conn(c.address, resolver.function());
        bool opened = conn.open(Clock::now() + milliseconds(5000));
        EXPECT_EQ(opened, c.connects) << conn.lastError();
        if (opened) {
            EXPECT_TRUE(answersOne(conn));
        } else {
            EXPECT_NE(conn.lastError().find("cannot find"), std::string::npos);
        }
        EXPECT_EQ(resolver.asked(), c.asked);
    }
}

}  // namespace
