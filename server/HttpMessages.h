#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace lumo {

// A request as the routes see it, once it has arrived whole and within every limit.
struct HttpRequest {
    std::string method;  // "GET", "POST", ...
    std::string path;    // the target without its query
    std::string body;
    std::string authorization;  // the Authorization header's value, when sent
};

// What the routes answer; the connection adds the framing (length, keep-alive, date).
struct HttpReply {
    int status = 200;
    std::string contentType;
    std::string body;
    // Headers beyond the framing ones, in the order they are sent.
    std::vector<std::pair<std::string, std::string>> headers;
};

// Called once with the reply, on any thread; the connection takes it back to its own.
using ReplySink = std::function<void(HttpReply)>;

// Answers each request that arrives whole and within limits; called on any of the
// service's threads.
using RequestHandler = std::function<void(const HttpRequest&, ReplySink)>;

}  // namespace lumo
