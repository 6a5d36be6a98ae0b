#pragma once
// The only code that touches the stored settings. Only the sound switch is stored.
#include "engine/SoleInstance.h"

namespace vg {

class LocalManager : public ge::SoleInstance<LocalManager> {
  public:
    /// Once at start: opens every map level and reads "sound_flag" (default on).
    void onReadLocal();
    /// Writes the sound switch's value as "sound_flag".
    void onWriteLocal_Sound(bool on);

  private:
    friend class ge::SoleInstance<LocalManager>;
    /// Hooks the sound switch up to be stored whenever it is turned.
    LocalManager();
};

}  // namespace vg
