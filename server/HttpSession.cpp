/*
 * Runs one connection as a loop of callbacks: readRequest leads to onRead, dispatch, the handler's
 * reply, send and onWritten, which reads again or closes. Each step starts the next, so at most
 * one read or write is in flight, and its callback holds a shared_ptr that keeps the session
 * alive. That operation uses parser_, buffer_ or response_ until it completes, so they must stay
 * untouched meanwhile. Broken limits leave the loop through refuse, other failures through close.
 */
#include "server/HttpSession.h"

#include <boost/asio/dispatch.hpp>
#include <boost/asio/post.hpp>
#include <boost/beast/core/bind_handler.hpp>
#include <boost/beast/core/error.hpp>
#include <boost/beast/http/error.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/write.hpp>

#include <iterator>

namespace lumo {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;

namespace {

// Room for a whole request at its caps, so the parser's own limits are what trip first.
size_t bufferLimit(const HttpLimits& limits) {
    // With the default limits this is 16384 + 4096 + 4096 = 24576 bytes.
    return limits.headerBytes + limits.bodyBytes + 4096;
}

// Beast's HTTP errors share one category, so bad_method stands for them all; timeouts and socket
// errors belong to other categories.
bool isParseError(const beast::error_code& error) {
    return error.category() == http::make_error_code(http::error::bad_method).category();
}

std::string pathOf(beast::string_view target) {
    // "/a?b=1" gives "/a"; without a '?' find returns npos and substr keeps the whole target.
    size_t query = target.find('?');
    return std::string(target.substr(0, query));
}

}  // namespace

// The limits, handler, counter and waiting list are held by reference and must outlive the
// session.
HttpSession::HttpSession(asio::ip::tcp::socket socket, const HttpLimits& limits,
                         const RequestHandler& handler, std::atomic<size_t>& connections,
                         WaitingSessions& waiting)
    : stream_(std::move(socket)),
      buffer_(bufferLimit(limits)),
      limits_(limits),
      handler_(handler),
      connections_(connections),
      waiting_(waiting) {
    ++connections_;
}

// Pending work can be destroyed without its callback running, so the place is given up here too;
// after onRead this is a second removal.
HttpSession::~HttpSession() {
    waiting_.remove(place_);
    --connections_;
}

void HttpSession::evict() {
    asio::post(stream_.get_executor(), [self = shared_from_this()] { self->close(); });
}

void HttpSession::readRequest() {
    // A parser serves a single message, so each request gets a new one; buffer_ stays, as it may
    // already hold the start of the next request.
    parser_.emplace();
    parser_->header_limit(std::uint32_t(limits_.headerBytes));
    parser_->body_limit(limits_.bodyBytes);
    // One deadline for the whole request, however its bytes are spread out in time.
    stream_.expires_after(limits_.requestTime);
    waiting_.add(shared_from_this(), place_);
    http::async_read(
        stream_, buffer_, *parser_,
        [self = shared_from_this()](beast::error_code error, size_t) { self->onRead(error); });
}

void HttpSession::onRead(beast::error_code error) {
    waiting_.remove(place_);
    // The size errors are tested first because they share the parse errors' category and would
    // otherwise be answered 400.
    if (error == http::error::header_limit || error == http::error::buffer_overflow)
        return refuse(Status::request_header_fields_too_large, "headers too large");
    if (error == http::error::body_limit) return refuse(Status::payload_too_large, "too large");
    // A client that closed between requests or halfway through one is not malformed input: both
    // cases fall through to close.
    if (error && isParseError(error) && error != http::error::end_of_stream &&
        error != http::error::partial_message)
        return refuse(Status::bad_request, "malformed request");
    if (error) return close();  // gone, timed out, or stopped
    const auto& request = parser_->get();
    if (size_t(std::distance(request.begin(), request.end())) > limits_.headerCount)
        return refuse(Status::request_header_fields_too_large, "too many headers");
    dispatch();
}

void HttpSession::dispatch() {
    // release moves the message out of the parser. req lasts only until handler_ returns, so a
    // handler that answers later must copy what it needs.
    http::request<http::string_body> request = parser_->release();
    HttpRequest req{std::string(request.method_string()), pathOf(request.target()),
                    std::move(request.body()), std::string(request[http::field::authorization])};
    bool keepAlive = request.keep_alive();
    bool headOnly = request.method() == http::verb::head;
    // The reply may come from the store's thread; the connection's own strand writes it.
    handler_(req, [self = shared_from_this(), keepAlive, headOnly](HttpReply reply) {
        auto executor = self->stream_.get_executor();
        asio::dispatch(executor, [self, keepAlive, headOnly, reply = std::move(reply)]() mutable {
            self->send(std::move(reply), keepAlive, headOnly);
        });
    });
}

void HttpSession::send(HttpReply reply, bool keepAlive, bool headOnly) {
    response_ = {};
    response_.version(11);
    response_.result(unsigned(reply.status));
    if (!reply.contentType.empty()) response_.set(http::field::content_type, reply.contentType);
    for (const auto& [name, value] : reply.headers) response_.set(name, value);
    response_.keep_alive(keepAlive);
    // The length is taken before the body is moved away. HEAD for a 300-byte body announces 300
    // and sends no body.
    size_t length = reply.body.size();
    if (!headOnly) response_.body() = std::move(reply.body);
    response_.content_length(length);
    stream_.expires_after(limits_.requestTime);
    // Header and body leave in one write, with delayed sending off on the socket.
    http::async_write(stream_, response_,
                      [self = shared_from_this(), keepAlive](beast::error_code error, size_t) {
                          self->onWritten(error, keepAlive);
                      });
}

void HttpSession::onWritten(beast::error_code error, bool keepAlive) {
    if (error || !keepAlive) return close();
    readRequest();
}

// Never keeps the connection alive, since unread bytes of the refused request would be parsed as
// the next one. reason goes into the JSON unescaped, so it must hold no quotes or backslashes.
void HttpSession::refuse(Status status, const char* reason) {
    HttpReply reply;
    reply.status = int(status);
    reply.contentType = "application/json; charset=utf-8";
    reply.body = "{\"code\":" + std::to_string(int(status)) + ",\"msg\":\"" + reason + "\"}";
    send(std::move(reply), false, false);
}

void HttpSession::close() {
    beast::error_code ignored;
    stream_.socket().shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
    stream_.close();
}

}  // namespace lumo
