#pragma once
// Shared set-up for fuzz targets: a quiet engine with a headless view and a scratch folder.
#include <string>

/// Once per process: quiet logs, a small headless view, resources from VG_RES_DIR when set.
void fuzzBootEngine();
/// A scratch folder of this process.
const std::string& fuzzScratchFolder();
