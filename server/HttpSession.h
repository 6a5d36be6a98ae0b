#pragma once

#include "server/HttpLimits.h"
#include "server/HttpMessages.h"
#include "server/WaitingSessions.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/string_body.hpp>

#include <atomic>
#include <memory>
#include <optional>

namespace lumo {

// One client connection: reads a request within the limits and the deadline, hands it to
// the handler, writes the reply, and on a kept-alive connection starts over. It lives as
// long as an operation of its own is pending, counts itself in connections meanwhile, and
// stands in the waiting list while it waits for a request.
class HttpSession : public std::enable_shared_from_this<HttpSession> {
  public:
    HttpSession(boost::asio::ip::tcp::socket socket, const HttpLimits& limits,
                const RequestHandler& handler, std::atomic<size_t>& connections,
                WaitingSessions& waiting);
    ~HttpSession();
    HttpSession(const HttpSession&) = delete;
    HttpSession& operator=(const HttpSession&) = delete;
    void start() { readRequest(); }
    // Closes the connection to make room for another, on the connection's own strand.
    void evict();

  private:
    using Status = boost::beast::http::status;

    void readRequest();
    void onRead(boost::beast::error_code error);
    void dispatch();
    void send(HttpReply reply, bool keepAlive, bool headOnly);
    void onWritten(boost::beast::error_code error, bool keepAlive);
    // Answers a request that broke a rule, then closes.
    void refuse(Status status, const char* reason);
    void close();

    boost::beast::tcp_stream stream_;
    boost::beast::flat_buffer buffer_;
    std::optional<boost::beast::http::request_parser<boost::beast::http::string_body>> parser_;
    boost::beast::http::response<boost::beast::http::string_body> response_;
    const HttpLimits& limits_;
    const RequestHandler& handler_;
    std::atomic<size_t>& connections_;
    WaitingSessions& waiting_;
    WaitingSessions::Place place_;
};

}  // namespace lumo
