#pragma once
// The top bar: a settings button that folds out home, music, save, more-games and map, and
// a pulsing next button. Re-laid on every screen switch; slides away while an item is dragged.
#include <string>

#include "engine/Actions.h"
#include "engine/ButtonMenu.h"
#include "engine/EventDispatcher.h"
#include "engine/Layer.h"
#include "game/shell/SceneSwitch.h"
#include "game/shell/SwallowingTouch.h"

namespace vg {

class ButtonLayer : public ge::Layer {
  public:
    /// Creates the bar on first use (margin 10).
    static ButtonLayer* getInstance();

    /// Shows the buttons the screen `screens` is on needs and folds the menu in; the home,
    /// map and next buttons switch through `screens` from then on.
    void changeScene(SceneSwitch& screens);
    /// Showing the hidden next button plays the "ready" sparkle and chime.
    void setNextVisible(bool visible);
    /// Slides the bar out of the way while an item is dragged, and back.
    void onDropStartAction();
    void onDropEndAction();

    // Button actions; `item` is the pressed button, or null when called from code.
    void onSetOn(ge::Node* item);
    void onSetOff(ge::Node* item);
    void onHome(ge::Node* item);
    void onMusicOff(ge::Node* item);
    void onMusicOn(ge::Node* item);
    void onNext(ge::Node* item);
    void onSave(ge::Node* item);
    void onCommon(ge::Node* item);
    void onMap(ge::Node* item);

    /// The corner cross-promotion button (null until one is added).
    ge::Node* getCornerButton() const { return cornerButton_; }
    ge::ImageButton* getNextButton() const { return next_; }
    ge::ImageButton* getMapButton() const { return map_; }

    void onEnter() override;
    void onExit() override;
    bool init() override;
    GE_CREATE(ButtonLayer)
    ButtonLayer() = default;

  protected:
    ~ButtonLayer() override;

  private:
    void onRun();
    ge::ImageButton* makeItem(const std::string& name, const std::string& picture,
                              void (ButtonLayer::*action)(ge::Node*));
    /// Sizes and places every button for the window, in the fold and slide state it is in.
    void fitToWindow();
    void placeNextButton(float top);
    void placeFold(float shift);
    /// Move with a +-60 degree turn on the way, then straight again; eased in or out.
    void travel(ge::Node* node, const ge::Vec2& to, float degrees, bool opening, bool hideAfter);
    void turnThenToggle(ge::Node* node, bool showAfter);
    void showAfterFold(ge::Node* node);
    void switchTo(CURRENTSCENE scene);
    void pressButton(ge::Node* node);
    void slide(ge::Node* node, const ge::Vec2& to);
    float cornerDrop(bool open) const;

    float margin_ = 10.f;
    float gx_ = 0.f, gy_ = 0.f;
    ge::Vec2 menuHome_;
    ge::ImageButton* setOn_ = nullptr;
    ge::ImageButton* setOff_ = nullptr;
    ge::ImageButton* home_ = nullptr;
    ge::ImageButton* musicOn_ = nullptr;
    ge::ImageButton* musicOff_ = nullptr;
    ge::ImageButton* next_ = nullptr;
    ge::ImageButton* save_ = nullptr;
    ge::ImageButton* common_ = nullptr;
    ge::ImageButton* map_ = nullptr;
    ge::ButtonMenu* mainMenu_ = nullptr;
    ge::ButtonMenu* nextMenu_ = nullptr;
    ge::Node* cornerButton_ = nullptr;
    ge::RepeatForever* pulse_ = nullptr;  ///< the next button's, run by it
    bool open_ = false;                   ///< the fold-out is open (or opening)
    bool slid_ = false;                   ///< moved aside for a drag
    SceneSwitch* screens_ = nullptr;
    SwallowingTouch touch_;
};

}  // namespace vg
