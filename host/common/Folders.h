#pragma once
// Folder helpers of the desktop host.
#include <string>

/// Creates a folder and its missing parents (like mkdir -p); existing ones are fine.
void makeFolders(const std::string& path);
/// True when a file can be created in the folder (tried, not guessed from the mode bits,
/// which do not bind root); else false with the system's reason.
bool canWriteIn(const std::string& folder, std::string& reason);
