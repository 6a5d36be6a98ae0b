#pragma once
// Folder helpers of the desktop host.
#include <string>

/// Creates a folder and its missing parents (like mkdir -p); existing ones are fine.
void makeFolders(const std::string& path);
