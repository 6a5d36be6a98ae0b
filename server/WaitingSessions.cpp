#include "server/WaitingSessions.h"

namespace lumo {

void WaitingSessions::add(const std::shared_ptr<HttpSession>& session, Place& place) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (place.listed) waiting_.erase(place.at);
    place.at = waiting_.emplace(waiting_.end(), session, &place);
    place.listed = true;
}

void WaitingSessions::remove(Place& place) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (place.listed) waiting_.erase(place.at);
    place.listed = false;
}

// A session whose last owner is gone is passed over. Its place may still be written: it
// lives as long as the session's storage, which the weak pointer here keeps, and the
// session's destructor waits for this lock before it lets its members go.
std::shared_ptr<HttpSession> WaitingSessions::takeOldest() {
    std::lock_guard<std::mutex> lock(mutex_);
    while (!waiting_.empty()) {
        auto [weak, place] = waiting_.front();
        place->listed = false;
        waiting_.pop_front();
        if (std::shared_ptr<HttpSession> session = weak.lock()) return session;
    }
    return nullptr;
}

}  // namespace lumo
