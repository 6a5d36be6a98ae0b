/*
 * Tells the director about a new window size first, then the overlay and pointer.
 */
#include "host/common/GameWindow.h"

#include "engine/Director.h"
#include "host/common/HostOverlay.h"
#include "host/common/PointerRouter.h"

bool resizeGameWindow(HostOverlay& overlay, PointerRouter& pointer, int width, int height,
                      const ge::Insets& insets) {
    ge::Director* director = ge::Director::getInstance();
    if (!director->setWindow(ge::Size(float(width), float(height)), insets)) return false;
    // Read back from the director, so that overlay and pointer follow the size it really uses.
    const ge::Size now = director->getVisibleSize();
    overlay.setSize(int(now.width), int(now.height));
    pointer.setPointsHigh(now.height);
    return true;
}
