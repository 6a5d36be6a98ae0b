/*
 * Loads layouts made for a design size of w by h and fits them to the window. Scaling and
 * alignment run inside the node's window-fit rule, so the same two steps serve the first placing
 * and later window changes. Timelines are loaded separately and started from frame 0, and
 * getActionNodeFromStudio joins both.
 */
#include "game/shell/ReaderManager.h"

#include "engine/Director.h"
#include "game/shell/ScreenFit.h"

namespace vg {

void ReaderManager::applyScale(ge::Node* node, SCALETYPE scale, float w, float h) {
    switch (scale) {
        case SCALE_BIG:
            node->setScale(ScreenFit::getScreenBigScale(w, h));
            break;
        case SCALE_SMALL:
            node->setScale(ScreenFit::getScreenSmallScale(w, h));
            break;
        case SCALE_FULL:
            // Each axis gets its own factor here, so the picture may be stretched; the two cases
            // below take one axis and use its factor for both, which keeps the proportions.
            node->setScaleX(ScreenFit::getScreenFullScaleX(w));
            node->setScaleY(ScreenFit::getScreenFullScaleY(h));
            break;
        case SCALE_FULL_X:
            node->setScale(ScreenFit::getScreenFullScaleX(w));
            break;
        case SCALE_FULL_Y:
            node->setScale(ScreenFit::getScreenFullScaleY(h));
            break;
        default:
            // A scale type not listed leaves the node's scale as it is.
            break;
    }
}

void ReaderManager::applyAlign(ge::Node* node, ALIGNTYPE align, float w, float h) {
    ge::Size win = ge::Director::getInstance()->getVisibleSize();
    const float W = win.width, H = win.height;
    // The size the layout takes up on screen, so the scale must be set before this. In a window
    // 1000 wide, a 680 wide layout at scale 0.5 takes 340, and right alignment puts it at x 660.
    const float sw = node->getScaleX() * w, sh = node->getScaleY() * h;
    node->setPosition(0.f, 0.f);
    switch (align) {
        case ALIGN_CENTER:
            // Only this case and the bottom centre one set the anchor. The others work out where
            // the lower left corner goes, which fits a node anchored there.
            node->setAnchorPoint(ge::Vec2(0.5f, 0.5f));
            node->setPosition(W / 2, H / 2);
            break;
        case ALIGN_LEFT_TOP:
            node->setPosition(0.f, H - sh);
            break;
        case ALIGN_LEFT_CENTER:
            node->setPosition(0.f, (H - sh) * 0.5f);
            break;
        case ALIGN_TOP_CENTER:
            node->setPosition((W - sw) * 0.5f, H - sh);
            break;
        case ALIGN_RIGHT_BOTTOM:
            node->setPosition(W - sw, 0.f);
            break;
        case ALIGN_RIGHT_TOP:
            node->setPosition(W - sw, H - sh);
            break;
        case ALIGN_RIGHT_CENTER:
            node->setPosition(W - sw, (H - sh) * 0.5f);
            break;
        case ALIGN_BOTTOM_CENTER:
            node->setAnchorPoint(ge::Vec2(0.5f, 0.f));
            node->setPosition(W * 0.5f, 0.f);
            break;
        default:
            break;  // ALIGN_NONE, ALIGN_LEFT_BOTTOM and unknown values: the origin
    }
}

ge::Node* ReaderManager::getNodeFromStudio(const std::string& file, ALIGNTYPE align,
                                           SCALETYPE scale, float w, float h) {
    ge::Node* node = ge::LayoutReader::createNode(file);
    if (!node) {
        // A missing layout leaves the screen empty rather than crashing its builder.
        node = ge::Node::create();
        // Gives the empty node the design size a real layout would have been made for.
        node->setContentSize(ge::Size(w, h));
    }
    // The same rule places it again whenever the window changes.
    node->setWindowFit([align, scale, w, h](ge::Node* root) {
        // Scale first: applyAlign reads the node's scale to find its size on screen.
        applyScale(root, scale, w, h);
        applyAlign(root, align, w, h);
    });
    return node;
}

ge::TimelineAction* ReaderManager::getActionFromStudio(const std::string& file, bool loop) {
    ge::TimelineAction* timeline = ge::LayoutReader::createTimeline(file);
    // A layout need not have a timeline, so callers must be ready for null.
    if (!timeline) return nullptr;
    timeline->setTag(1101);
    timeline->gotoFrameAndPlay(0, loop);
    return timeline;
}

ge::Node* ReaderManager::getActionNodeFromStudio(const std::string& file, ALIGNTYPE align,
                                                 SCALETYPE scale, bool loop, float w, float h) {
    ge::Node* node = getNodeFromStudio(file, align, scale, w, h);
    ge::TimelineAction* timeline = getActionFromStudio(file, loop);
    // Without a timeline the node is still returned, placed but not animated.
    if (!timeline) return node;
    node->runAction(timeline);
    timeline->gotoFrameAndPlay(0, loop);
    return node;
}

}  // namespace vg
