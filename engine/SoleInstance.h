#pragma once
// Gives a manager class its getInstance(): the one instance, made on first use and kept for
// the whole run. It is never destroyed, so nothing depends on the order of destruction at
// exit. A class whose constructor is private names SoleInstance<itself> a friend.

namespace ge {

template <class T>
class SoleInstance {
  public:
    static T* getInstance() {
        static T* const instance = new T();
        return instance;
    }

  protected:
    SoleInstance() = default;
    ~SoleInstance() = default;
};

}  // namespace ge
