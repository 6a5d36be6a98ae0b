/*
 * Tells the player first, then gives the page the picture's path.
 */
#include "host/web/WebOverlay.h"

#include "host/web/WebPage.h"

void WebOverlay::pictureSaved(const std::string& path) {
    notice("Picture saved");
    webpage::offerPicture(path);
}
