#pragma once
// Opens a link outside the game. Which links may go is one rule for every host; how they
// open is each platform's: the desktop starts its opener (host/desktop/DesktopLinkOpener.cpp),
// the page opens a tab (host/web/WebLinkOpener.cpp).
#include <string>

/// True for http://, https:// and mailto: links (case-insensitive scheme), with no control
/// characters and under 4096 bytes.
bool isOpenableLink(const std::string& url);
/// Hands an openable link to the platform's opener, as one argument, never through a shell.
/// False when the link is not openable or no opener could be started.
bool openLink(const std::string& url);
