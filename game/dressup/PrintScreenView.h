#pragma once
// The screenshot popup: a flash, the shutter sound, the screenshot shrunk into the frame, and
// "photo" (gallery), "email" and "close". Its listener runs at fixed priority -1001, ahead of
// everything on the scene graph; the effect layer stays hidden while it is open.
#include <vector>

#include "game/shell/BaseView.h"

namespace ge {
class EventListenerTouchOneByOne;
class RenderTexture;
}  // namespace ge

namespace vg {

class PrintScreenView : public BaseView {
  public:
    GE_CREATE(PrintScreenView)
    void onRun() override;
    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(ge::Touch* touch, ge::Event* event) override;
    void onTouchEnded(ge::Touch* touch, ge::Event* event) override;

    static constexpr int kTouchPriority = -1001;

  protected:
    ~PrintScreenView() override;

  private:
    void addPicture();
    /// The screenshot shrunk into the frame, from the sizes of both.
    void fitPicture();
    void keepButtonShapes();

    std::vector<ge::Vec2> buttonScales_;    ///< the layout's, per button
    ge::RenderTexture* picture_ = nullptr;  ///< retained: the manager may replace it
    ge::EventListenerTouchOneByOne* listener_ = nullptr;
};

}  // namespace vg
