/*
 * Converts between hex text and 0..1 channels and blends linearly, with t = 0 keeping this colour
 * and t = 1 giving the other.
 */
#include "Colour.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

Colour Colour::parse(const std::string& hex) {
    Colour c;
    // Text of another shape gives black.
    if (hex.size() != 7 || hex[0] != '#') return c;
    long v = std::strtol(hex.c_str() + 1, nullptr, 16);
    c.r = ((v >> 16) & 255) / 255.0;
    c.g = ((v >> 8) & 255) / 255.0;
    c.b = (v & 255) / 255.0;
    return c;
}

Colour Colour::mix(const Colour& o, double t) const {
    return Colour{r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t};
}

std::string Colour::hex() const {
    // Clamps, then rounds to nearest: 0.5 becomes 128, "80".
    auto byte = [](double v) { return static_cast<int>(std::clamp(v, 0.0, 1.0) * 255 + 0.5); };
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x", byte(r), byte(g), byte(b));
    return buf;
}
