/*
 * Counts owners and deletes an object when its last reference goes. Autoreleased objects wait in a
 * shared pool until drain().
 */
#include "engine/Ref.h"

#include <cassert>

namespace ge {

Ref::~Ref() = default;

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
    // Allocated once and never deleted, so the pool still exists while other static objects are
    // being destroyed.
    static AutoreleasePool* pool = new AutoreleasePool();
    return *pool;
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
