#pragma once
// Gives a manager class its getInstance(): the current run's one instance, made on first use
// and ended with the run (RunState::tearDown). A class whose constructor and destructor are
// private names SoleInstance<itself> a friend.
#include "engine/RunState.h"

namespace ge {

template <class T>
class SoleInstance {
  public:
    static T* getInstance() {
        return RunState::current().get<T>([] { return new T(); }, [](T* made) { delete made; });
    }

  protected:
    SoleInstance() = default;
    ~SoleInstance() = default;
};

}  // namespace ge
