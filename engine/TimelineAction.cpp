/*
 * Plays keyed tracks on a node tree. Time is kept in seconds; each step advances it, turns it into
 * a fractional frame, finds the keys around that frame and writes the blended values to the nodes.
 * Starting resolves node names once into a retained list parallel to the timeline's tracks, and
 * stopping or destruction releases it. The timeline is read only and shared between clones.
 */
#include <algorithm>
#include <cmath>

#include "engine/LayoutDef.h"
#include "engine/LayoutReader.h"
#include "engine/Node.h"
#include "engine/Sprite.h"

namespace ge {

namespace {

// Keeps 0 and 1 fixed, so segments join without a jump. The InOut halves meet at 0.5: t 0.25 gives
// 0.125 and t 0.75 gives 0.875.
float eased(float t, KeyEase ease) {
    switch (ease) {
        case KeyEase::In:
            return t * t;
        case KeyEase::Out:
            return 1.f - (1.f - t) * (1.f - t);
        case KeyEase::InOut:
            return t < 0.5f ? 2.f * t * t : 1.f - 2.f * (1.f - t) * (1.f - t);
        case KeyEase::Linear:
            break;
    }
    return t;
}

/// The key that starts the segment holding `frame` and how far into it (0..1) it lies.
const TimelineKeyDef& segmentAt(const std::vector<TimelineKeyDef>& keys, double frame,
                                const TimelineKeyDef*& next, float& t) {
    next = nullptr;
    t = 0.f;
    // Needs at least one key, sorted by frame. The later key lies strictly after `frame`, so the
    // division below is never by zero: keys at 0 and 10 with frame 4 give t 0.4. Before the first
    // key or after the last, next stays null and one key's values hold.
    auto later = std::upper_bound(keys.begin(), keys.end(), frame,
                                  [](double f, const TimelineKeyDef& k) { return f < k.frame; });
    if (later == keys.begin()) return keys.front();
    const TimelineKeyDef& key = *(later - 1);
    if (later != keys.end()) {
        next = &*later;
        t = float((frame - key.frame) / double(later->frame - key.frame));
    }
    return key;
}

float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

uint8_t toByte(float v) {
    return uint8_t(std::clamp(std::lround(v), 0L, 255L));
}

void applyTrack(Node* node, const TimelineTrackDef& track, double frame) {
    const TimelineKeyDef* next;
    float t;
    const TimelineKeyDef& key = segmentAt(track.keys, frame, next, t);
    float e = next ? eased(t, key.ease) : 0.f;
    auto value = [&](int i) {
        return next ? lerp(key.values[i], next->values[i], e) : key.values[i];
    };
    switch (track.property) {
        case TimelineProperty::Position:
            node->setPosition(value(0), value(1));
            break;
        case TimelineProperty::Scale:
            node->setScale(value(0), value(1));
            break;
        case TimelineProperty::Rotation:
            node->setRotation(value(0));
            break;
        case TimelineProperty::Opacity:
            node->setOpacity(toByte(value(0)));
            break;
        // Visible and Picture switch at their key and hold until the next one; they are not
        // blended.
        case TimelineProperty::Visible:
            node->setVisible(key.flag);
            break;
        case TimelineProperty::Color:
            node->setColor(Color3B(toByte(value(0)), toByte(value(1)), toByte(value(2))));
            break;
        case TimelineProperty::Picture:
            if (auto* sprite = dynamic_cast<Sprite*>(node)) {
                // This runs on every step, so the texture is set only when the picture differs.
                if (sprite->getPictureFile() != key.picture) sprite->setTexture(key.picture);
            }
            break;
    }
}

Node* findByName(Node* root, const std::string& name) {
    return root->getName() == name ? root : root->findDescendant(name);
}

}  // namespace

TimelineAction* TimelineAction::create(std::shared_ptr<const TimelineDef> timeline) {
    if (!timeline) return nullptr;
    auto* action = new (std::nothrow) TimelineAction(std::move(timeline));
    if (!action) return nullptr;
    action->setTag(LayoutReader::kTimelineTag);
    action->autorelease();
    return action;
}

TimelineAction::~TimelineAction() {
    releaseNodes();
}

TimelineAction* TimelineAction::clone() const {
    TimelineAction* copy = create(timeline_);
    copy->setTag(getTag());
    copy->time_ = time_;
    copy->loop_ = loop_;
    return copy;
}

// Works before a target is set too: the time is kept and startWithTarget applies it. Frame 90 of a
// 60-frame timeline becomes 60.
void TimelineAction::gotoFrameAndPlay(int frame, bool loop) {
    int clamped = std::clamp(frame, 0, getFrameCount());
    time_ = double(clamped) / timeline_->fps;
    loop_ = loop;
    done_ = false;
    if (target_) applyFrame(exactFrame());
}

int TimelineAction::getCurrentFrame() const {
    return int(std::floor(exactFrame()));
}
int TimelineAction::getFrameCount() const {
    return timeline_->frames;
}
float TimelineAction::getFrameRate() const {
    return timeline_->fps;
}
bool TimelineAction::isLooping() const {
    return loop_;
}

double TimelineAction::lengthInSeconds() const {
    return double(timeline_->frames) / timeline_->fps;
}

// Snaps to a whole frame within 0.001, as seconds times rate may give 6.9999999 for frame 7, which
// getCurrentFrame would floor to 6.
double TimelineAction::exactFrame() const {
    double frame = time_ * timeline_->fps;
    double whole = std::round(frame);
    return std::abs(frame - whole) < 1e-3 ? whole : frame;
}

void TimelineAction::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    done_ = false;
    resolveNodes();
    applyFrame(exactFrame());
}

void TimelineAction::stop() {
    releaseNodes();
    Action::stop();
}

void TimelineAction::step(float dt) {
    if (done_ || !target_) return;
    time_ += double(dt);
    double length = lengthInSeconds();
    if (loop_ && length > 0.0) {
        // Whole frames stay exact: wrap on the frame count, not on float seconds.
        double frame = exactFrame();
        // With 60 frames at 30 fps, frame 61.5 wraps to 1.5, so the time becomes 0.05 s.
        if (frame >= timeline_->frames)
            time_ = std::fmod(frame, double(timeline_->frames)) / timeline_->fps;
    } else if (!loop_ && exactFrame() >= timeline_->frames) {
        // Pinning the time lets the last frame be applied once below, before later steps return
        // early.
        time_ = length;
        done_ = true;
    }
    applyFrame(exactFrame());
}

// Keeps one entry per track, null when no node has the name, because applyFrame pairs nodes and
// tracks by index. The retain keeps a node alive if it leaves the tree during play.
void TimelineAction::resolveNodes() {
    releaseNodes();
    for (const TimelineTrackDef& track : timeline_->tracks) {
        Node* node = findByName(target_, track.node);
        if (node) node->retain();
        trackNodes_.push_back(node);
    }
}

void TimelineAction::releaseNodes() {
    for (Node* node : trackNodes_) {
        if (node) node->release();
    }
    trackNodes_.clear();
}

void TimelineAction::applyFrame(double frame) {
    for (size_t i = 0; i < trackNodes_.size(); ++i) {
        if (trackNodes_[i]) applyTrack(trackNodes_[i], timeline_->tracks[i], frame);
    }
}

}  // namespace ge
