#pragma once
// Crash-safe replacement of a whole file: the data goes to "<path>.tmp", is flushed to
// disk, and only then renamed over the old file, so a crash leaves the old file or the
// new one, never a half-written mix. And the careful read of such a file, which the user
// may have replaced by a folder, a pipe or a link to a device.
#include <cstddef>
#include <functional>
#include <string>

namespace ge {

/// Writes `data` to `path` crash-safe. Where `path` names something other than a regular
/// file (a folder, a pipe, a device, through a link or not), nothing is written and it stays.
/// `beforeRename` (tests) runs after the temp file is on disk; returning false stops there, as a
/// crash at that moment would.
bool writeFileAtomically(const std::string& path, const std::string& data,
                         const std::function<bool()>& beforeRename = {});
/// Removes the temp file a crash or kill during a write of `path` left behind.
void discardUnfinishedWrite(const std::string& path);

enum class FileRead { Read, Missing, NotAFile, TooLarge, Failed };
/// Reads `path` whole into `text` when it is a regular file of at most `maxBytes`. Never
/// blocks: a pipe or device is opened without waiting and refused by what the descriptor is.
FileRead readRegularFile(const std::string& path, size_t maxBytes, std::string& text);
/// Words for a failed read, for a warning ("is not a regular file", ...).
const char* describe(FileRead outcome);

}  // namespace ge
