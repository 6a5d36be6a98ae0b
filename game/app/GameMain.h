#pragma once
namespace vg {

// Builds the running scene: search paths, stored settings, the four layers, the banner
// strip and its placeholder.
class GameMain {
  public:
    void onRun();

  private:
    void addBannerSprites();
};

}  // namespace vg
