#pragma once
// Calls from the game's side to the page around it (host/web/page/vg.js). Each is a no-op
// when the page did not install its handler, so a bare runner still plays.
#include <string>

namespace webpage {

/// Opens a link in a new tab (checked by the caller).
void openLink(const std::string& url);
/// Offers the picture file as a download and, where the browser can, to share.
void offerPicture(const std::string& path);
/// Writes the stored-settings folder through to the browser's storage.
void syncStorage();
/// The first frame is on the canvas: the page drops its loading message.
void firstFrame();
/// The renderer SDL chose ("opengles2" on WebGL, "software" on a 2D canvas).
void rendererChosen(const std::string& name);
/// The game shows screen `scene` (the page notes when each first showed).
void sceneShown(int scene);
/// A page script ended; the page gathers the out folder into window.vgScriptResult.
void scriptFinished(int exitCode, const std::string& error, const std::string& outDir);

}  // namespace webpage
