/*
 * Defines the shared colour constants and the rectangle and affine maths declared in Types.h; each
 * function returns a new value and leaves its operands unchanged.
 */
#include "engine/Types.h"

#include <algorithm>

namespace ge {

const Color3B Color3B::WHITE(255, 255, 255);
const Color3B Color3B::BLACK(0, 0, 0);
const Color3B Color3B::GRAY(166, 166, 166);
const Affine Affine::IDENTITY{};

Rect Rect::unionWith(const Rect& r) const {
    float minX = std::min(getMinX(), r.getMinX());
    float minY = std::min(getMinY(), r.getMinY());
    float maxX = std::max(getMaxX(), r.getMaxX());
    float maxY = std::max(getMaxY(), r.getMaxY());
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

Affine Affine::concat(const Affine& in) const {
    Affine m;
    m.a = a * in.a + c * in.b;
    m.b = b * in.a + d * in.b;
    m.c = a * in.c + c * in.d;
    m.d = b * in.c + d * in.d;
    // The inner offset passes through this matrix first: with a 2, c 0, inner tx 5 and own tx 1,
    // the result is 11.
    m.tx = a * in.tx + c * in.ty + tx;
    m.ty = b * in.tx + d * in.ty + ty;
    return m;
}

Affine Affine::inverse() const {
    float det = a * d - b * c;
    // Avoids dividing by zero; the result sends every point to the origin.
    if (det == 0.f) return Affine{0.f, 0.f, 0.f, 0.f, 0.f, 0.f};
    float k = 1.f / det;
    Affine m;
    m.a = d * k;
    m.b = -b * k;
    m.c = -c * k;
    m.d = a * k;
    m.tx = (c * ty - d * tx) * k;
    m.ty = (b * tx - a * ty) * k;
    return m;
}

Rect Affine::applyToRect(const Rect& r) const {
    Vec2 p[4] = {apply(Vec2(r.getMinX(), r.getMinY())), apply(Vec2(r.getMaxX(), r.getMinY())),
                 apply(Vec2(r.getMinX(), r.getMaxY())), apply(Vec2(r.getMaxX(), r.getMaxY()))};
    // Rotation can make any corner the extreme, so all four are compared, starting from a real
    // corner because starting at 0 would stretch the box to the origin.
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (const Vec2& q : p) {
        minX = std::min(minX, q.x);
        maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y);
        maxY = std::max(maxY, q.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

}  // namespace ge
