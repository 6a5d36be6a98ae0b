#pragma once
// Image buttons and the menu that dispatches their touches (scene-graph priority,
// swallowing a touch that starts on an enabled, visible button).
#include <functional>
#include <string>
#include <vector>

#include "engine/Node.h"

namespace ge {

class Event;
class EventListenerTouchOneByOne;
class Texture2D;
class Touch;

class ImageButton : public Node {
  public:
    using Callback = std::function<void(ImageButton*)>;
    /// Pictures for normal / pressed / disabled (the last two may be empty). Null when the
    /// normal picture is missing. Anchor (0.5, 0.5), sized like the normal picture.
    static ImageButton* create(const std::string& normal, const std::string& pressed,
                               const std::string& disabled, const Callback& callback);
    bool initWithFiles(const std::string& normal, const std::string& pressed,
                       const std::string& disabled, const Callback& callback);
    void setCallback(const Callback& callback);
    void setEnabled(bool on);
    bool isEnabled() const;
    void setNormalImage(const std::string& file);
    void setPressedImage(const std::string& file);
    /// Runs the callback as a tap would (not while disabled).
    void activate();
    void setPressed(bool pressed);
    bool isPressed() const { return pressed_; }
    /// True when the world point lies on the button's picture, grown to a fingertip.
    bool containsWorldPoint(const Vec2& world) const;
    const char* getTypeName() const override { return "button"; }
    std::string getPictureFile() const override;
    void draw(Renderer& renderer, const DrawContext& self) override;

    ImageButton() = default;

  protected:
    ~ImageButton() override;

  private:
    struct Picture {
        Texture2D* texture = nullptr;
        std::string file;
    };
    static void load(Picture& picture, const std::string& file);
    const Picture& shownPicture() const;

    Picture normal_, pressedPicture_, disabled_;
    Callback callback_;
    bool enabled_ = true;
    bool pressed_ = false;
};

class ButtonMenu : public Node {
  public:
    static ButtonMenu* create(const std::vector<ImageButton*>& buttons);
    bool initWithButtons(const std::vector<ImageButton*>& buttons);
    void addButton(ImageButton* button);
    void setEnabled(bool on);
    bool isEnabled() const;
    const char* getTypeName() const override { return "menu"; }
    void onEnter() override;
    void onExit() override;

    ButtonMenu() = default;

  protected:
    ~ButtonMenu() override;

  private:
    bool touchBegan(Touch* touch);
    void touchMoved(Touch* touch);
    void touchEnded(Touch* touch);
    void touchCancelled();
    /// The topmost enabled, visible button under the point, or null.
    ImageButton* buttonAt(const Vec2& world) const;
    bool visibleOnScreen() const;
    void releaseListener();

    EventListenerTouchOneByOne* listener_ = nullptr;
    ImageButton* claimed_ = nullptr;  ///< retained while a touch holds it
    bool enabled_ = true;
};

}  // namespace ge
