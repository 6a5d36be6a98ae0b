#pragma once
// Loads studio layouts (.csb JSON, see FORMATS.md) into node trees, and their timelines
// into actions. Parsed files are cached until the director purges caches.
#include <memory>
#include <string>
#include <vector>

#include "engine/Action.h"

namespace ge {

class Node;
struct LayoutDef;
struct TimelineDef;
struct TimelineTrackDef;

/// A layout's timeline as an action. It finds its tracks' nodes by name in the tree it runs
/// on, so it works on any tree loaded from the same file.
class TimelineAction : public Action {
  public:
    /// An action playing `timeline` from frame 0, once. Null when `timeline` is null.
    static TimelineAction* create(std::shared_ptr<const TimelineDef> timeline);
    /// Restarts from `frame`; when `loop` is true it never finishes.
    void gotoFrameAndPlay(int frame, bool loop);
    int getCurrentFrame() const;
    int getFrameCount() const;
    float getFrameRate() const;
    bool isLooping() const;

    TimelineAction* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return done_; }
    bool init() { return timeline_ != nullptr; }

    explicit TimelineAction(std::shared_ptr<const TimelineDef> timeline)
        : timeline_(std::move(timeline)) {}

  protected:
    ~TimelineAction() override;

  private:
    /// The frame shown at the current time, snapped to whole frames within float noise.
    double exactFrame() const;
    double lengthInSeconds() const;
    void resolveNodes();
    void releaseNodes();
    void applyFrame(double frame);

    std::shared_ptr<const TimelineDef> timeline_;
    std::vector<Node*> trackNodes_;  ///< retained, one per track (null when not found)
    double time_ = 0.0;              ///< seconds since frame 0
    bool loop_ = false;
    bool done_ = false;
};

class LayoutReader {
  public:
    /// The node tree of a layout file (autoreleased). Null, with a logged warning, when the
    /// file is missing or malformed. Missing pictures inside are skipped (empty sprites).
    static Node* createNode(const std::string& file);
    /// The file's timeline (autoreleased, tag 1101, ready at frame 0, not looping). Null when
    /// the file is missing, malformed or has no timeline.
    static TimelineAction* createTimeline(const std::string& file);
    /// The parsed file, from the cache when it was read before; null when missing or malformed.
    static std::shared_ptr<const LayoutDef> loadDefinition(const std::string& file);
    static void purgeCache();
    /// Number of parsed files held.
    static size_t getCachedCount();
    /// The tag every timeline action carries.
    static constexpr int kTimelineTag = 1101;
};

}  // namespace ge
