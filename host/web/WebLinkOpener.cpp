// Links leave the game for a new browser tab; the rules of which links may go are shared.
#include "host/common/LinkOpener.h"
#include "host/web/WebPage.h"

bool openLink(const std::string& url) {
    if (!isOpenableLink(url)) return false;
    webpage::openLink(url);
    return true;
}
