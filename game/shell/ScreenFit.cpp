/*
 * Works out scales and positions from the director's visible size, read afresh on each call, so a
 * result goes stale when the window changes and the fit must be applied again.
 */
#include "game/shell/ScreenFit.h"

#include <algorithm>

#include "engine/Director.h"

namespace vg {

namespace {

ge::Size windowSize() {
    return ge::Director::getInstance()->getVisibleSize();
}

}  // namespace

float ScreenFit::getScreenBigScale(float w, float h) {
    // For a 768 x 1024 design on a 1536 x 1024 window the ratios are 2 and 1: this takes 2, the
    // small scale takes 1.
    return std::max(windowSize().width / w, windowSize().height / h);
}

float ScreenFit::getScreenSmallScale(float w, float h) {
    return std::min(windowSize().width / w, windowSize().height / h);
}

float ScreenFit::getScreenFullScaleX(float w) {
    return windowSize().width / w;
}

float ScreenFit::getScreenFullScaleY(float h) {
    return windowSize().height / h;
}

float ScreenFit::getScreenNodeScaleX(ge::Node* node) {
    float scale = 1.f;
    // Multiplies from the node up to the root; a null node gives 1.
    for (ge::Node* n = node; n; n = n->getParent()) scale *= n->getScaleX();
    return scale;
}

float ScreenFit::getScreenNodeScaleY(ge::Node* node) {
    float scale = 1.f;
    for (ge::Node* n = node; n; n = n->getParent()) scale *= n->getScaleY();
    return scale;
}

bool ScreenFit::getScreenNodeVisible(ge::Node* node) {
    // Null counts as not visible, while a node without a parent counts as visible.
    if (!node) return false;
    for (ge::Node* n = node->getParent(); n; n = n->getParent()) {
        if (!n->isVisible()) return false;
    }
    return true;
}

void ScreenFit::stretchOverWindow(ge::Node* node) {
    ge::Size win = windowSize();
    ge::Size image = node->getContentSize();
    node->setPosition(win.width * 0.5f, win.height * 0.5f);
    // A picture without size keeps its scale, which avoids dividing by zero.
    if (image.width > 0 && image.height > 0)
        node->setScale(win.width / image.width, win.height / image.height);
}

void ScreenFit::coverWindow(ge::Node* node) {
    ge::Size win = windowSize();
    node->setScale(getScreenBigScale(768, 1024));
    node->setPosition(win.width * 0.5f, win.height * 0.5f);
}

std::shared_ptr<ge::Node> ScreenFit::keep(ge::Node* node) {
    if (!node) return nullptr;
    // This reference is paired with the release in the deleter.
    node->retain();
    return std::shared_ptr<ge::Node>(node, [](ge::Node* n) { n->release(); });
}

}  // namespace vg
