/*
 * These tests drive the HTTP client against a real server on the loopback interface and check what
 * each kind of reply turns into. The fixture starts the server, tightens the client's limits, and
 * offers fetch(), which sends a request and then steps the director's main loop until the
 * completion has run. Completions are delivered from that loop, so a test that sends without
 * stepping frames sees no result. The client is a process-wide instance, so its limits are put
 * back after each test.
 */
#include "engine/HttpClient.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <optional>
#include <thread>

#include "engine/Director.h"

namespace {

using namespace std::chrono_literals;

// A loopback server with one route per kind of reply the client must cope with.
class LoopbackServer {
  public:
    LoopbackServer() {
        server_.Get("/ok", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hello body", "text/plain");
        });
        server_.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.body + "|" + req.get_header_value("X-Tag"), "text/plain");
        });
        server_.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("nope", "text/plain");
        });
        server_.Get("/broken",
                    [](const httplib::Request&, httplib::Response& res) { res.status = 500; });
        server_.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            // Up to 120 naps of 50 ms make 6 s, and the flag is read between naps so the server
            // can be torn down without sitting out the rest.
            for (int i = 0; i < 120 && !stopping_; ++i) std::this_thread::sleep_for(50ms);
            res.set_content("late", "text/plain");
        });
        server_.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            // 4096 bytes is twice the 2048-byte limit set by the fixture, and set_content lets the
            // server declare that length in its headers.
            res.set_content(std::string(4096, 'x'), "text/plain");
        });
        server_.Get("/bigstream", [](const httplib::Request&, httplib::Response& res) {
            // No length up front: the limit has to hold while bytes arrive.
            res.set_chunked_content_provider("text/plain", [](size_t, httplib::DataSink& sink) {
                std::string chunk(1024, 'y');
                // Eight chunks of 1024 bytes make 8192, so the fixture's 2048-byte limit is
                // crossed by the third chunk.
                for (int i = 0; i < 8; ++i) sink.write(chunk.data(), chunk.size());
                sink.done();
                return true;
            });
        });
        server_.Get("/tofile", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("file:///etc/hostname");
        });
        server_.Get("/tohttp", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("/ok");
        });
        // Binding comes before the thread starts so that the port is already known when url() is
        // called. The system picks a free one, which lets several runs share a machine.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(1ms);
    }
    ~LoopbackServer() {
        // The flag must be set before the join: a /slow handler still running would otherwise hold
        // up the server's shutdown for up to 6 s.
        stopping_ = true;
        server_.stop();
        thread_.join();
    }
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

  private:
    httplib::Server server_;
    std::thread thread_;
    std::atomic<bool> stopping_{false};
    int port_ = 0;
};

// What fetch() saw: the response stays empty until the completion has run, and the thread id tells
// which thread ran it.
struct Outcome {
    std::optional<ge::HttpResponse> response;
    std::thread::id thread;
};

class HttpClientTest : public ::testing::Test {
  protected:
    void SetUp() override {
        client_->setConnectTimeout(2.f);
        // Generous for a busy machine, well short of the slow route's 6 s.
        client_->setTotalTimeout(2.f);
        client_->setMaxBodyBytes(2048);
    }
    void TearDown() override {
        // Requests still in flight are dropped before the limits are restored and before the
        // server member is destroyed, which happens only after TearDown returns.
        client_->shutdown();
        client_->setTotalTimeout(30.f);
        client_->setMaxBodyBytes(8u * 1024u * 1024u);
    }

    // Sends and steps frames (real time passes for the network) until the completion ran.
    Outcome fetch(const std::string& url,
                  ge::HttpRequest::Method method = ge::HttpRequest::Method::GET,
                  const std::string& body = {}) {
        Outcome outcome;
        ge::HttpRequest request;
        request.url = url;
        request.method = method;
        request.body = body;
        request.tag = "t:" + url;
        request.headers = {"X-Tag: tagged"};
        request.onComplete = [&outcome](const ge::HttpResponse& response) {
            outcome.response = response;
            outcome.thread = std::this_thread::get_id();
        };
        client_->send(std::move(request));
        // The 10 s guard is well above the 2 s total timeout, so a timed-out request still comes
        // back as a failed response. An empty outcome means that no completion ran at all.
        auto deadline = std::chrono::steady_clock::now() + 10s;
        while (!outcome.response && std::chrono::steady_clock::now() < deadline) {
            ge::Director::getInstance()->mainLoop(1.f / 60.f);
            std::this_thread::sleep_for(2ms);
        }
        return outcome;
    }

    ge::HttpClient* client_ = ge::HttpClient::getInstance();
    LoopbackServer server_;
};

// One reply and the flags expected for it. A 404 or 500 still counts as succeeded, because that
// flag reports whether the transfer finished and not what the server thought of the request.
struct Case {
    const char* path;
    bool succeeded;
    long status;
    const char* body;
    const char* errorWord;  // part of the error text, "" when none is expected
};

TEST_F(HttpClientTest, RepliesArriveOnTheFrameThreadWithTheRightFlags) {
    // A failed transfer keeps the last status it received: 200 for bodies cut off by the limit,
    // 302 for the redirect to a file URL, and 0 for the slow route, which sent no headers in time.
    // The body is empty in each of these failures.
    const Case cases[] = {
        {"/ok", true, 200, "hello body", ""},     {"/tohttp", true, 200, "hello body", ""},
        {"/missing", true, 404, "nope", ""},      {"/broken", true, 500, "", ""},
        {"/slow", false, 0, "", "timed out"},     {"/big", false, 200, "", "larger"},
        {"/bigstream", false, 200, "", "larger"}, {"/tofile", false, 302, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        Outcome outcome = fetch(server_.url(c.path));
        ASSERT_TRUE(outcome.response.has_value());
        const ge::HttpResponse& response = *outcome.response;
        EXPECT_EQ(outcome.thread, std::this_thread::get_id());
        EXPECT_EQ(response.tag, "t:" + server_.url(c.path));
        EXPECT_EQ(response.succeeded, c.succeeded);
        EXPECT_EQ(response.status, c.status);
        EXPECT_EQ(response.body, c.body);
        EXPECT_EQ(response.error.empty(), c.succeeded);
        // Searching for an empty word matches at position 0, so rows without an expected word pass
        // here whatever the error says. The line above is what checks whether there is an error
        // text.
        EXPECT_NE(response.error.find(c.errorWord), std::string::npos) << response.error;
    }
}

TEST_F(HttpClientTest, PostSendsBodyAndHeaders) {
    Outcome outcome = fetch(server_.url("/echo"), ge::HttpRequest::Method::POST, "a=1&b=2");
    ASSERT_TRUE(outcome.response.has_value());
    EXPECT_TRUE(outcome.response->succeeded);
    // The route answers with the body, a bar and the X-Tag header, so one string proves that both
    // the body and the header set in fetch() arrived.
    EXPECT_EQ(outcome.response->body, "a=1&b=2|tagged");
}

TEST_F(HttpClientTest, RefusedConnectionFails) {
    // Port 1 on loopback has nobody listening.
    Outcome outcome = fetch("http://127.0.0.1:1/ok");
    ASSERT_TRUE(outcome.response.has_value());
    EXPECT_FALSE(outcome.response->succeeded);
    EXPECT_EQ(outcome.response->status, 0);
    EXPECT_FALSE(outcome.response->error.empty());
}

// Refusal takes the same path as any other result: send() returns first, the request counts as
// pending, and a single frame delivers the failure. Callers therefore never have to handle a
// completion running inside send().
TEST_F(HttpClientTest, NonHttpUrlsAreRefusedWithoutTheNetwork) {
    for (const char* url : {"file:///etc/hostname", "FILE:///etc/hostname", "ftp://127.0.0.1/x",
                            "gopher://127.0.0.1/", "", "127.0.0.1/ok"}) {
        SCOPED_TRACE(url);
        bool called = false;
        ge::HttpRequest request;
        request.url = url;
        request.onComplete = [&](const ge::HttpResponse& response) {
            called = true;
            EXPECT_FALSE(response.succeeded);
            EXPECT_EQ(response.status, 0);
            EXPECT_TRUE(response.body.empty());
            EXPECT_FALSE(response.error.empty());
        };
        client_->send(std::move(request));
        EXPECT_FALSE(called) << "completions wait for the frame";
        EXPECT_EQ(client_->getPendingCount(), 1u);
        ge::Director::getInstance()->mainLoop(1.f / 60.f);
        EXPECT_TRUE(called);
        EXPECT_EQ(client_->getPendingCount(), 0u);
    }
}

TEST_F(HttpClientTest, ShutdownWithRequestsInFlightDropsThemAndRecovers) {
    // The fixture's 2 s limit is lifted so that the requests cannot time out by themselves and are
    // still open when shutdown() is called.
    client_->setTotalTimeout(30.f);
    int calls = 0;
    for (int i = 0; i < 3; ++i) {
        ge::HttpRequest request;
        request.url = server_.url("/slow");
        request.onComplete = [&calls](const ge::HttpResponse&) { ++calls; };
        client_->send(std::move(request));
    }
    // Frames keep coming while the replies are outstanding.
    auto framesStart = std::chrono::steady_clock::now();
    // These frames run without sleeping, so ten of them taking under a second shows that the loop
    // does not block on the network.
    for (int i = 0; i < 10; ++i) ge::Director::getInstance()->mainLoop(1.f / 60.f);
    EXPECT_LT(std::chrono::steady_clock::now() - framesStart, 1s);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(client_->getPendingCount(), 3u);

    auto before = std::chrono::steady_clock::now();
    client_->shutdown();
    // The slow route answers after 6 s; shutting down must not wait for it.
    EXPECT_LT(std::chrono::steady_clock::now() - before, 2s);
    // One more frame gives any completion left in a queue the chance to run; the count must stay
    // at 0.
    ge::Director::getInstance()->mainLoop(1.f / 60.f);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(client_->getPendingCount(), 0u);

    // The same instance must accept new requests after shutdown(), since it is shared and not
    // created again.
    Outcome after = fetch(server_.url("/ok"));
    ASSERT_TRUE(after.response.has_value());
    EXPECT_EQ(after.response->status, 200);
}

}  // namespace
