#pragma once
// Private helper of the action sources: allocation in the create pattern.
#include <new>

namespace ge {

/// A new autoreleased action of type T, set up by `setup` (which may refuse with false).
template <class T, class Setup>
T* makeAction(Setup setup) {
    T* action = new (std::nothrow) T();
    if (!action) return nullptr;
    if (!setup(*action)) {
        action->release();
        return nullptr;
    }
    action->autorelease();
    return action;
}

}  // namespace ge
