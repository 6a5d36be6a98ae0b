#include "game/dressup/PrintScreenManager.h"

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/RenderTexture.h"
#include "engine/Scene.h"
#include "game/platform/SDKManager.h"
#include "game/shell/MainLayer.h"
#include "game/shell/UiLayer.h"

namespace vg {

PrintScreenManager::~PrintScreenManager() {
    if (picture_) picture_->release();
}

ge::RenderTexture* PrintScreenManager::printScreen() {
    saved_ = false;
    ge::Size win = ge::Director::getInstance()->getVisibleSize();
    if (picture_ && picture_->getContentSize() != win) {
        // The window changed since the last one: a picture of the new size.
        if (picture_->getParent()) picture_->removeFromParent();
        picture_->release();
        picture_ = nullptr;
    }
    if (!picture_) {
        picture_ = ge::RenderTexture::create(int(win.width), int(win.height));
        if (!picture_) return nullptr;
        picture_->retain();
    }
    // No clear: each screenshot draws over the previous one.
    picture_->begin();
    MainLayer::getInstance()->visit();
    UiLayer::getInstance()->visit();
    picture_->end();
    return picture_;
}

void PrintScreenManager::savePrintScreen() {
    mode_ = kModeGallery;
    beginSavePrintScreen();
}

void PrintScreenManager::sendEmailPrintScreen() {
    mode_ = kModeEmail;
    beginSavePrintScreen();
}

void PrintScreenManager::beginSavePrintScreen() {
    if (!saved_ && !writePicture()) return;
    auto scene = ge::Director::getInstance()->getRunningScene();
    if (scene) {
        // The mode of this press, so that "photo" then "email" in quick succession still
        // files and then mails.
        int mode = mode_;
        scene->runAction(
            ge::Sequence::create({ge::DelayTime::create(kHostDelay),
                                  ge::CallFunc::create([this, mode] { callHost(mode); })}));
    }
    saved_ = true;
}

// False when the host gives an empty path: nothing is written and the host is not called.
// A host without the method still gets the gallery or mail call.
bool PrintScreenManager::writePicture() {
    bool found = false;
    std::string path = SDKManager::callString("getSDPictures", &found);
    if (!found) return true;
    if (path.empty()) return false;
    if (picture_) picture_->saveToFile(path, true);
    return true;
}

void PrintScreenManager::savePrintScreening() {
    callHost(mode_);
}

void PrintScreenManager::callHost(int mode) {
    if (mode == kModeGallery) SDKManager::callVoid("savePrintScreen");
    if (mode == kModeEmail) SDKManager::callVoid("sendEmailPrintScreen");
}

}  // namespace vg
