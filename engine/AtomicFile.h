#pragma once
// Crash-safe replacement of a whole file: the data goes to "<path>.tmp", is flushed to
// disk, and only then renamed over the old file, so a crash leaves the old file or the
// new one, never a half-written mix.
#include <functional>
#include <string>

namespace ge {

/// Writes `data` to `path` crash-safe. `beforeRename` (tests) runs after the temp file
/// is on disk; returning false stops there, as a crash at that moment would.
bool writeFileAtomically(const std::string& path, const std::string& data,
                         const std::function<bool()>& beforeRename = {});
/// Removes the temp file a crash or kill during a write of `path` left behind.
void discardUnfinishedWrite(const std::string& path);

}  // namespace ge
