#pragma once
// Reference counting. Objects start with one reference; autorelease() hands that reference
// to the pool, which drops it after the current frame. Whoever keeps an object past the
// frame retains it (adding a node to a parent does).
#include <cstddef>
#include <new>
#include <utility>
#include <vector>

namespace ge {

class Ref {
  public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    void retain();
    /// Drops one reference; deletes the object at zero.
    void release();
    /// Queues one release for the end of the frame. Returns this.
    Ref* autorelease();
    unsigned getReferenceCount() const { return refs_; }
    /// How many reference-counted objects exist (nodes, textures, actions, ...): what an
    /// ended run left behind shows here.
    static size_t getLiveCount();

  protected:
    Ref();
    virtual ~Ref();

  private:
    unsigned refs_ = 1;
};

/// The pool drained by the frame driver after every frame.
class AutoreleasePool {
  public:
    /// The current run's pool; it releases what it still holds when the run ends.
    static AutoreleasePool& getInstance();
    AutoreleasePool() = default;
    ~AutoreleasePool();
    AutoreleasePool(const AutoreleasePool&) = delete;
    AutoreleasePool& operator=(const AutoreleasePool&) = delete;
    void add(Ref* object);
    /// Releases every queued object once (objects queued during the drain wait a frame).
    void drain();
    size_t size() const { return objects_.size(); }

  private:
    std::vector<Ref*> objects_;
};

/// The create pattern: allocate, construct, run init(), autorelease. Null when init fails.
template <class T, class... Args>
T* create(Args&&... args) {
    T* object = new (std::nothrow) T(std::forward<Args>(args)...);
    if (object && object->init()) {
        object->autorelease();
        return object;
    }
    if (object) object->release();
    return nullptr;
}

}  // namespace ge

/// Declares `static T* create()` through the create pattern (T needs `bool init()`).
#define GE_CREATE(T)              \
    static T* create() {          \
        return ::ge::create<T>(); \
    }
