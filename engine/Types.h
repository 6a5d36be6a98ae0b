/*
 * Small structs with simple arithmetic and comparison defined inline, and the longer rectangle and
 * transform maths left to Types.cpp. Float members compare with ==, so values that differ only by
 * rounding count as unequal. A Rect is a corner plus a size, and an Affine carries points, or the
 * bounds of a Rect, from one space to another.
 */
#pragma once
// Plain value types shared by the whole engine: points, sizes, rectangles, colours and
// 2D affine transforms. World space is in points, origin bottom-left, y up.
#include <cmath>
#include <cstdint>

namespace ge {

struct Vec2 {
    float x = 0.f;
    float y = 0.f;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
    Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
    Vec2 operator*(float s) const { return {x * s, y * s}; }
    Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2 operator-() const { return {-x, -y}; }
    Vec2& operator+=(const Vec2& o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vec2& operator-=(const Vec2& o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    bool operator==(const Vec2& o) const { return x == o.x && y == o.y; }
    bool operator!=(const Vec2& o) const { return !(*this == o); }
    float length() const { return std::sqrt(x * x + y * y); }
    float distance(const Vec2& o) const { return (*this - o).length(); }
    float dot(const Vec2& o) const { return x * o.x + y * o.y; }
};

struct Size {
    float width = 0.f;
    float height = 0.f;
    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    bool operator==(const Size& o) const { return width == o.width && height == o.height; }
    bool operator!=(const Size& o) const { return !(*this == o); }
};

struct Rect {
    Vec2 origin;
    Size size;
    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    // The origin is taken as the lower-left corner. A negative width puts the maximum below the
    // minimum, and containsPoint is then false for every point.
    float getMinX() const { return origin.x; }
    float getMaxX() const { return origin.x + size.width; }
    float getMidX() const { return origin.x + size.width * 0.5f; }
    float getMinY() const { return origin.y; }
    float getMaxY() const { return origin.y + size.height; }
    float getMidY() const { return origin.y + size.height * 0.5f; }
    /// Edges count as inside.
    bool containsPoint(const Vec2& p) const {
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    // True unless a gap separates the two on one axis, so touching edges count: x ranges 0 to 10
    // and 10 to 20 intersect if the y ranges meet too.
    bool intersectsRect(const Rect& r) const {
        return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() ||
                 r.getMaxY() < getMinY());
    }
    /// Smallest rectangle holding both.
    Rect unionWith(const Rect& r) const;
};

/// Distances in points from the four window edges inward (a notch, a home strip).
struct Insets {
    float top = 0.f, right = 0.f, bottom = 0.f, left = 0.f;
    constexpr Insets() = default;
    // The order runs clockwise from the top, unlike Rect's x, y, width, height.
    constexpr Insets(float t, float r, float b, float l) : top(t), right(r), bottom(b), left(l) {}
    bool operator==(const Insets& o) const {
        return top == o.top && right == o.right && bottom == o.bottom && left == o.left;
    }
    bool operator!=(const Insets& o) const { return !(*this == o); }
};

struct Color3B {
    uint8_t r = 255, g = 255, b = 255;
    constexpr Color3B() = default;
    constexpr Color3B(uint8_t r_, uint8_t g_, uint8_t b_) : r(r_), g(g_), b(b_) {}
    bool operator==(const Color3B& o) const { return r == o.r && g == o.g && b == o.b; }
    bool operator!=(const Color3B& o) const { return !(*this == o); }
    // Only declared here, since a class is incomplete inside its own body; Types.cpp defines them.
    static const Color3B WHITE;
    static const Color3B BLACK;
    static const Color3B GRAY;
};

struct Color4B {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr Color4B() = default;
    constexpr Color4B(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_)
        : r(r_), g(g_), b(b_), a(a_) {}
    bool operator==(const Color4B& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};

struct Color4F {
    // There are no constructors, so braces fill the struct in the order r, g, b, a.
    float r = 1.f, g = 1.f, b = 1.f, a = 1.f;
};

/// 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Affine {
    // (a, b) is where the x axis goes and (c, d) where the y axis goes; the defaults leave points
    // unchanged. With a 0, b 1, c -1, d 0, the point (1, 0) goes to (0, 1), a quarter turn
    // counter-clockwise with y up.
    float a = 1.f, b = 0.f, c = 0.f, d = 1.f, tx = 0.f, ty = 0.f;
    static const Affine IDENTITY;
    Vec2 apply(const Vec2& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    /// The transform that applies `inner` first and then this one.
    Affine concat(const Affine& inner) const;
    // A transform with zero determinant, such as a scale of 0, has no inverse and gives all zeros.
    Affine inverse() const;
    /// Axis-aligned bounds of the transformed rectangle.
    Rect applyToRect(const Rect& r) const;
};

}  // namespace ge
