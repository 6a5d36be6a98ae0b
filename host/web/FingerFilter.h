#pragma once
// A phone plays with one finger: the first finger down is the pointer until it lifts.
// Fingers that land while it is down stay ignored for their whole touch, even once the
// first has lifted; the next finger to land on an empty screen plays.
#include <cstdint>

class FingerFilter {
  public:
    /// True when this finger now plays.
    bool down(int64_t finger);
    /// True when this finger is the one that plays.
    bool move(int64_t finger) const;
    /// True when the playing finger lifted.
    bool up(int64_t finger);
    bool isPlaying() const { return playing_; }

  private:
    bool playing_ = false;
    int64_t finger_ = 0;
};
