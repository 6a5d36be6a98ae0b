#pragma once
// A bare TCP connection to the service, for clients that misbehave on purpose: it writes
// exactly the bytes it is given, in one send each, with delayed sending off on our side so
// any stall measured is the server's.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string>

namespace lumo_test {

class RawConnection {
  public:
    explicit RawConnection(int port) {
        fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd_ < 0) return;
        int one = 1;
        setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(uint16_t(port));
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
            close(fd_);
            fd_ = -1;
        }
    }
    ~RawConnection() {
        if (fd_ >= 0) close(fd_);
    }
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;
    RawConnection(RawConnection&& other) noexcept : fd_(other.fd_), pending_(other.pending_) {
        other.fd_ = -1;
    }

    bool connected() const { return fd_ >= 0; }

    // False once the peer has closed or reset the connection.
    bool send(const std::string& bytes) {
        size_t sent = 0;
        while (fd_ >= 0 && sent < bytes.size()) {
            ssize_t n = ::send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return false;
            sent += size_t(n);
        }
        return fd_ >= 0;
    }

    // The status of the next reply, or -1 when the connection closed or nothing whole came
    // within the wait. Reads exactly one reply (Content-Length bodies only).
    int readReply(std::chrono::milliseconds wait = std::chrono::milliseconds(5000)) {
        auto deadline = std::chrono::steady_clock::now() + wait;
        size_t headerEnd;
        while ((headerEnd = pending_.find("\r\n\r\n")) == std::string::npos)
            if (!receive(deadline)) return -1;
        std::string head = pending_.substr(0, headerEnd);
        size_t bodyLength = contentLength(head);
        while (pending_.size() < headerEnd + 4 + bodyLength)
            if (!receive(deadline)) return -1;
        pending_.erase(0, headerEnd + 4 + bodyLength);
        if (head.rfind("HTTP/1.1 ", 0) != 0 || head.size() < 12) return -1;
        return std::stoi(head.substr(9, 3));
    }

    // True when the server closes (or resets) the connection within the wait; replies that
    // come first are skipped.
    bool closedWithin(std::chrono::milliseconds wait) {
        auto deadline = std::chrono::steady_clock::now() + wait;
        while (receive(deadline)) pending_.clear();
        return closed_;
    }

    // True once the server has closed or reset the connection; never waits.
    bool peerClosed() {
        if (fd_ < 0 || closed_) return true;
        char chunk[4096];
        ssize_t n = recv(fd_, chunk, sizeof chunk, MSG_DONTWAIT);
        if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK)) closed_ = true;
        return closed_;
    }

  private:
    // Appends what arrives before the deadline; false on close, error or timeout.
    bool receive(std::chrono::steady_clock::time_point deadline) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (fd_ < 0 || left.count() <= 0) return false;
        pollfd p{fd_, POLLIN, 0};
        if (poll(&p, 1, int(left.count())) <= 0) return false;
        char chunk[16384];
        ssize_t n = recv(fd_, chunk, sizeof chunk, 0);
        if (n <= 0) {
            closed_ = true;
            return false;
        }
        pending_.append(chunk, size_t(n));
        return true;
    }

    static size_t contentLength(const std::string& head) {
        for (const char* name : {"\r\nContent-Length: ", "\r\ncontent-length: "}) {
            size_t at = head.find(name);
            if (at != std::string::npos) return std::stoul(head.substr(at + 18));
        }
        return 0;
    }

    int fd_ = -1;
    std::string pending_;
    bool closed_ = false;
};

// Requests that need no store, whole and in order, for writing straight to the socket.
inline const std::string kAppListRequest =
    "POST /v1/api/appList HTTP/1.1\r\nHost: t\r\n"
    "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: 30\r\n\r\n"
    "id=10&country=en-US&limit=1000";
inline const std::string kIconRequest = "GET /icons/moon_rocket.png HTTP/1.1\r\nHost: t\r\n\r\n";

}  // namespace lumo_test
