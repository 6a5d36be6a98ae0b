#pragma once
// Reads layout JSON text into a LayoutDef. Structural faults (not JSON, no root object,
// a node without a known type, nesting deeper than kMaxLayoutDepth) reject the file; a
// field of the wrong type is ignored with its default kept, so one typo does not lose a
// whole screen.
#include <string>

#include "engine/LayoutDef.h"

namespace ge {

class LayoutParser {
  public:
    /// True on success. On failure `error` says why and `out` may be partly filled.
    static bool parse(const std::string& json, LayoutDef& out, std::string& error);
};

}  // namespace ge
