#pragma once
// The overlay in the page: as on the desktop, except that a saved picture is handed to the
// page to download or share instead of lying in a folder nobody can open.
#include "host/common/HostOverlay.h"

class WebOverlay : public HostOverlay {
  public:
    using HostOverlay::HostOverlay;
    void pictureSaved(const std::string& path) override;
};
