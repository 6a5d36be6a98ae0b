/*
 * Shows the notice above a gray layer and removes it when a touch that began on "ok" ends,
 * wherever the finger lifts.
 */
#include "game/ads/VideoFailView.h"

#include "game/shell/ReaderManager.h"

namespace vg {

void VideoFailView::onRun() {
    addGrayLayer();
    ge::Node* ui = ReaderManager::getNodeFromStudio("ministore/videofail.csb", ALIGN_CENTER,
                                                    SCALE_SMALL, 768, 1024);
    if (!ui) return;
    setUINode(ui);
    addChild(ui);
}

bool VideoFailView::onTouchBegan(ge::Touch* touch, ge::Event* event) {
    // Cleared first, so a touch beside the button cannot close the notice on an earlier hit.
    setClickNode(nullptr);
    ge::Node* ok = getUINode() ? getUINode()->getChildByName("ok") : nullptr;
    if (ok && getIsClickNode(ok, touch->getLocation())) setClickNode(ok);
    return true;
}

void VideoFailView::onTouchEnded(ge::Touch* touch, ge::Event* event) {
    if (getClickNode()) removeFromParent();
}

}  // namespace vg
