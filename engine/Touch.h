/*
 * Follows a touch from its fixed start point, keeping the last two positions so that getDelta
 * covers only the latest move.
 */
#pragma once
// One finger (or mouse) touch in world points.
#include "engine/Ref.h"
#include "engine/Types.h"

namespace ge {

class Touch : public Ref {
  public:
    // All three points begin equal, so the delta is zero until the first moveTo.
    Touch(int id, const Vec2& start) : id_(id), start_(start), previous_(start), location_(start) {}
    bool init() { return true; }
    int getId() const { return id_; }
    Vec2 getLocation() const { return location_; }
    Vec2 getPreviousLocation() const { return previous_; }
    Vec2 getStartLocation() const { return start_; }
    Vec2 getDelta() const { return location_ - previous_; }
    void moveTo(const Vec2& location) {
        previous_ = location_;
        location_ = location;
    }

  private:
    int id_;
    Vec2 start_, previous_, location_;
};

}  // namespace ge
