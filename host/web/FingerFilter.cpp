/*
 * Grants the pointer to one finger: down claims it if free, move checks the holder, up releases
 * it.
 */
#include "host/web/FingerFilter.h"

bool FingerFilter::down(int64_t finger) {
    if (playing_) return false;
    playing_ = true;
    finger_ = finger;
    return true;
}

bool FingerFilter::move(int64_t finger) const {
    return playing_ && finger == finger_;
}

bool FingerFilter::up(int64_t finger) {
    if (!move(finger)) return false;
    playing_ = false;
    return true;
}
