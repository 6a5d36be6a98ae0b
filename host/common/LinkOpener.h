#pragma once
// Opens pages with the desktop's opener. Only http, https and mailto links are handed on;
// the link goes over as one argument, never through a shell.
#include <string>

/// True for http://, https:// and mailto: links (case-insensitive scheme).
bool isOpenableLink(const std::string& url);
/// Starts xdg-open on the link in the background, detached so that it leaves no zombie.
/// False when the link is not openable or no opener could be started.
bool openLink(const std::string& url);
