#pragma once
// Image buttons and the menu that dispatches their touches (scene-graph priority,
// swallowing a touch that starts on an enabled, visible button).
#include <functional>
#include <string>
#include <vector>

#include "engine/Node.h"

namespace ge {

class ImageButton : public Node {
public:
    using Callback = std::function<void(ImageButton*)>;
    /// Pictures for normal / pressed / disabled (the last two may be empty). Null when the
    /// normal picture is missing.
    static ImageButton* create(const std::string& normal, const std::string& pressed,
                               const std::string& disabled, const Callback& callback);
    void setCallback(const Callback& callback);
    void setEnabled(bool on);
    bool isEnabled() const;
    void setNormalImage(const std::string& file);
    void setPressedImage(const std::string& file);
    /// Runs the callback as a tap would.
    void activate();
    void setPressed(bool pressed);
    const char* getTypeName() const override { return "button"; }
    std::string getPictureFile() const override;
};

class ButtonMenu : public Node {
public:
    static ButtonMenu* create(const std::vector<ImageButton*>& buttons);
    void addButton(ImageButton* button);
    void setEnabled(bool on);
    bool isEnabled() const;
    const char* getTypeName() const override { return "menu"; }
    void onEnter() override;
    void onExit() override;
};

}  // namespace ge
