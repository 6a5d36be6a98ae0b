#pragma once

#include <list>
#include <memory>
#include <mutex>

namespace lumo {

class HttpSession;

// The connections waiting for a request (idle, or with a request still arriving), oldest
// first. When the service is full, the one that has waited longest is closed to make room:
// a flood of connections that send nothing then only pushes out its own, while a client
// that sends its request at once gets in.
class WaitingSessions {
  public:
    // Where a session stands in the list; it is the list's to change, under its lock.
    struct Place {
        std::list<std::pair<std::weak_ptr<HttpSession>, Place*>>::iterator at;
        bool listed = false;
    };

    // The session waits for a request from now on (to the back of the list).
    void add(const std::shared_ptr<HttpSession>& session, Place& place);
    // The session no longer waits (its request came, or it is gone).
    void remove(Place& place);
    // Takes the session that has waited longest out of the list; null when none waits.
    std::shared_ptr<HttpSession> takeOldest();

  private:
    std::mutex mutex_;
    std::list<std::pair<std::weak_ptr<HttpSession>, Place*>> waiting_;
};

}  // namespace lumo
