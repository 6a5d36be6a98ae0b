/*
 * Relays bytes between clients on a loopback TCP port and a Unix domain socket, on one thread that
 * polls the connections and can be told to leave them alone. Each accepted client is paired with
 * its own connection to the target, and both descriptors are closed together. The owner steers
 * that loop through two atomic flags and a text guarded by a mutex; the list of pairs belongs to
 * the loop until the destructor has joined it.
 */
#pragma once
// A TCP port in front of the test cluster's socket that can stop moving bytes, as a hung
// database host or a network partition does: connections are still accepted and stay up,
// nothing is answered, and closes go unnoticed until it resumes.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace lumo_test {

class StallingProxy {
  public:
    explicit StallingProxy(const std::string& unixSocket) : target_(unixSocket) {
        listen_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof addr;
        // Port 0 in the zeroed address lets the kernel choose a free port, which getsockname reads
        // back. If one of the three calls fails, port() stays -1 and no thread starts.
        if (bind(listen_, reinterpret_cast<sockaddr*>(&addr), size) != 0 ||
            listen(listen_, 64) != 0 ||
            getsockname(listen_, reinterpret_cast<sockaddr*>(&addr), &size) != 0)
            return;
        port_ = ntohs(addr.sin_port);
        thread_ = std::thread([this] { run(); });
    }
    ~StallingProxy() {
        done_ = true;
        // The join comes before the closes, since a running thread may still use pairs_ and the
        // listening socket.
        if (thread_.joinable()) thread_.join();
        for (const Pair& pair : pairs_) {
            close(pair.client);
            close(pair.server);
        }
        close(listen_);
    }
    StallingProxy(const StallingProxy&) = delete;
    StallingProxy& operator=(const StallingProxy&) = delete;

    int port() const { return port_; }
    void stall() { stalled_ = true; }
    void resume() { stalled_ = false; }
    // Stalls right after passing on the first bytes from the service that contain text: the
    // database gets them, their answer is held.
    void stallAfterSending(const std::string& text) {
        std::lock_guard<std::mutex> lock(mutex_);
        trigger_ = text;
    }

  private:
    struct Pair {
        int client, server;
    };

    int connectTarget() const {
        int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        // Copying one byte less than the field holds keeps the last zero of addr{} as terminator.
        target_.copy(addr.sun_path, sizeof addr.sun_path - 1);
        if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
            close(fd);
            return -1;
        }
        return fd;
    }

    // Copies what one side has sent to the other; false once either side is gone.
    bool forward(int from, int to, bool fromService) {
        char chunk[65536];
        ssize_t n = recv(from, chunk, sizeof chunk, 0);
        // send may take part of the chunk, so the loop goes on from the first unsent byte.
        // MSG_NOSIGNAL makes a closed peer an error here instead of a SIGPIPE.
        for (ssize_t sent = 0; n > 0 && sent < n;) {
            ssize_t m = send(to, chunk + sent, size_t(n - sent), MSG_NOSIGNAL);
            if (m <= 0) return false;
            sent += m;
        }
        std::lock_guard<std::mutex> lock(mutex_);
        if (n > 0 && fromService && !trigger_.empty() &&
            std::string(chunk, size_t(n)).find(trigger_) != std::string::npos) {
            // Clearing the text makes the trigger fire once, so a later match does not undo
            // resume().
            trigger_.clear();
            stalled_ = true;
        }
        return n > 0;
    }

    void run() {
        while (!done_) {
            // One reading of the flag serves the whole pass because it decides the layout of fds:
            // pair i sits at 1 + 2i and 2 + 2i when not stalled, so pair 1 is at 3 and 4.
            bool stalled = stalled_;
            std::vector<pollfd> fds{{listen_, POLLIN, 0}};
            if (!stalled)
                for (const Pair& pair : pairs_) {
                    fds.push_back({pair.client, POLLIN, 0});
                    fds.push_back({pair.server, POLLIN, 0});
                }
            if (poll(fds.data(), fds.size(), 20) <= 0) continue;
            std::vector<Pair> kept;
            for (size_t i = 0; i < pairs_.size(); ++i) {
                if (stalled) {
                    kept.push_back(pairs_[i]);
                    continue;
                }
                const Pair& pair = pairs_[i];
                bool alive = true;
                if (fds[1 + 2 * i].revents) alive = forward(pair.client, pair.server, true);
                // stalled_ is read afresh because the forward just above may have set it; the
                // answer then stays unread in the socket.
                if (alive && fds[2 + 2 * i].revents && !stalled_)
                    alive = forward(pair.server, pair.client, false);
                if (alive) {
                    kept.push_back(pair);
                } else {
                    close(pair.client);
                    close(pair.server);
                }
            }
            pairs_.swap(kept);
            // New pairs are added after the loop above, whose indices must match the pairs that
            // were polled.
            if (fds[0].revents & POLLIN) {
                int client = accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC);
                int server = client >= 0 ? connectTarget() : -1;
                if (server >= 0)
                    pairs_.push_back({client, server});
                else if (client >= 0)
                    close(client);
            }
        }
    }

    std::string target_;
    int listen_ = -1;
    int port_ = -1;
    std::vector<Pair> pairs_;  // the proxy thread's own
    std::mutex mutex_;
    std::string trigger_;
    std::atomic<bool> stalled_{false};
    std::atomic<bool> done_{false};
    std::thread thread_;
};

}  // namespace lumo_test
