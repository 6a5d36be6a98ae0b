#pragma once

#include <chrono>
#include <cstddef>

namespace lumo {

// What one client may cost the service. A request that passes a cap is refused at once, so
// what it sent is never kept.
struct HttpLimits {
    size_t headerBytes = 16 * 1024;  // request line and headers together
    size_t headerCount = 100;
    size_t bodyBytes = 4096;  // the game's reports are a few dozen bytes
    // A request (and, on a kept-alive connection, the wait for it) must arrive whole within
    // this, or the connection is closed: a client that trickles bytes cannot hold it open.
    std::chrono::milliseconds requestTime{5000};
    // Connections held at once, so descriptors and memory stay bounded whatever the clients
    // do; past it the longest idle one makes room, or a new one is answered 503 and closed.
    size_t connections = 10000;
};

}  // namespace lumo
