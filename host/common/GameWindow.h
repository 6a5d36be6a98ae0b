#pragma once
// A host's window changed (a turn of the device, a resized window): the game re-fits to the
// new size and safe area, and the host's overlay and pointer follow it.
#include "engine/Types.h"

class HostOverlay;
class PointerRouter;

/// Sizes in points. False, with nothing changed, for a size the game refuses.
bool resizeGameWindow(HostOverlay& overlay, PointerRouter& pointer, int width, int height,
                      const ge::Insets& insets);
