#include "engine/Ref.h"

#include <atomic>
#include <cassert>

#include "engine/RunState.h"

namespace ge {

namespace {
// Objects may be made on any thread (an image decoded for an HTTP reply).
std::atomic<size_t> liveRefs{0};
}  // namespace

Ref::Ref() {
    ++liveRefs;
}

Ref::~Ref() {
    --liveRefs;
}

size_t Ref::getLiveCount() {
    return liveRefs;
}

void Ref::retain() {
    assert(refs_ > 0 && "retain of a released object");
    ++refs_;
}

void Ref::release() {
    assert(refs_ > 0 && "release of a released object");
    if (--refs_ == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::getInstance().add(this);
    return this;
}

AutoreleasePool& AutoreleasePool::getInstance() {
    return *RunState::current().get<AutoreleasePool>([] { return new AutoreleasePool(); },
                                                     [](AutoreleasePool* pool) { delete pool; });
}

AutoreleasePool::~AutoreleasePool() {
    // What the run's last moments queued goes with the run, not into the next one's frame.
    while (!objects_.empty()) drain();
}

void AutoreleasePool::add(Ref* object) {
    objects_.push_back(object);
}

void AutoreleasePool::drain() {
    // Objects released here may autorelease others; those wait for the next drain.
    std::vector<Ref*> queued;
    queued.swap(objects_);
    for (Ref* object : queued) object->release();
}

}  // namespace ge
