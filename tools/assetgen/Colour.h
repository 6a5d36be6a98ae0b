#pragma once
// Small colour arithmetic for the art templates: parse "#rrggbb", darken, lighten.
#include <string>

struct Colour {
    double r = 0, g = 0, b = 0;  // 0..1

    static Colour parse(const std::string& hex);
    Colour mix(const Colour& other, double t) const;
    Colour darker(double amount) const { return mix(Colour{0.25, 0.1, 0.2}, amount); }
    Colour lighter(double amount) const { return mix(Colour{1, 1, 1}, amount); }
    std::string hex() const;
};
