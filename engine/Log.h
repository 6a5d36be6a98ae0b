#pragma once
// Logging to stderr. Warnings are for skipped bad input (missing files, malformed data).
#include <string>

namespace ge {

void logInfo(const std::string& message);
void logWarning(const std::string& message);
/// Warns once per distinct message (for things that repeat every frame).
void logWarningOnce(const std::string& message);
/// Silences info and warnings (benchmarks, fuzzers).
void setLogQuiet(bool on);

}  // namespace ge
