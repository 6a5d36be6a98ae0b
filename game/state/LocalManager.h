#pragma once
// The only code that touches the stored settings. Only the sound switch is stored.
class LocalManager {
  public:
    static LocalManager* getInstance();
    /// Once at start: opens every map level and reads "sound_flag" (default on).
    void onReadLocal();
    /// Writes the sound switch as "sound_flag".
    void onWriteLocal_Sound();

  private:
    /// Hooks the sound switch up to be stored whenever it is turned.
    LocalManager();
};
