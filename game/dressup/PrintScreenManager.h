#pragma once
// Owner of the screenshot and of its save flow. The picture is the current screen and its
// popups (MainLayer and UiLayer) drawn into one render texture kept for the whole run; the
// first save or mail request after a screenshot writes it to the path the host gives, and
// every request asks the host, 0.3 s later, to file or mail it.
#include "engine/SoleInstance.h"
namespace ge {
class RenderTexture;
}

namespace vg {

class PrintScreenManager : public ge::SoleInstance<PrintScreenManager> {
  public:
    /// Takes a new screenshot (over the previous one) and returns the picture.
    ge::RenderTexture* printScreen();
    /// Puts the picture into the gallery.
    void savePrintScreen();
    /// Offers the picture for e-mail.
    void sendEmailPrintScreen();
    /// Writes the file once per screenshot and schedules the host call for the current mode.
    void beginSavePrintScreen();
    /// The host call for the current mode.
    void savePrintScreening();

    virtual ge::RenderTexture* getPicture() const { return picture_; }
    virtual bool getSaved() const { return saved_; }
    virtual int getMode() const { return mode_; }

    static constexpr int kModeGallery = 1;
    static constexpr int kModeEmail = 2;
    static constexpr float kHostDelay = 0.3f;

  private:
    friend class ge::SoleInstance<PrintScreenManager>;
    PrintScreenManager() = default;
    virtual ~PrintScreenManager();
    bool writePicture();
    void callHost(int mode);

    ge::RenderTexture* picture_ = nullptr;
    bool saved_ = false;
    int mode_ = kModeGallery;
};

}  // namespace vg
