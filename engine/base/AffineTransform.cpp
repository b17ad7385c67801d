/*
 * Does the arithmetic of a 2D affine transform held as six floats: a to d are the linear part, tx
 * and ty the shift. Each operation returns a new value and leaves its operands alone. translate,
 * scale and rotate act on a point before this transform does, while concat puts the other one
 * after it.
 */
#include "engine/base/AffineTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

const AffineTransform AffineTransform::IDENTITY;

Vec2 AffineTransform::apply(const Vec2& point) const {
    return Vec2(a * point.x + c * point.y + tx, b * point.x + d * point.y + ty);
}

Rect AffineTransform::apply(const Rect& rect) const {
    // All four corners are needed, since turning or mirroring changes which is outermost: with a
    // 0, b 1, c -1, d 0 a 2 by 1 rect at the origin spans x -1 to 0 and y 0 to 2.
    const Vec2 corners[4] = {
        apply(Vec2(rect.getMinX(), rect.getMinY())), apply(Vec2(rect.getMaxX(), rect.getMinY())),
        apply(Vec2(rect.getMinX(), rect.getMaxY())), apply(Vec2(rect.getMaxX(), rect.getMaxY()))};
    float minX = corners[0].x;
    float maxX = corners[0].x;
    float minY = corners[0].y;
    float maxY = corners[0].y;
    for (const Vec2& corner : corners) {
        minX = std::min(minX, corner.x);
        maxX = std::max(maxX, corner.x);
        minY = std::min(minY, corner.y);
        maxY = std::max(maxY, corner.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

// Order matters: a scale by 2 concat a shift by 3 takes x = 1 to 5, the reverse takes it to 8.
AffineTransform AffineTransform::concat(const AffineTransform& o) const {
    return AffineTransform(a * o.a + b * o.c, a * o.b + b * o.d, c * o.a + d * o.c,
                           c * o.b + d * o.d, tx * o.a + ty * o.c + o.tx,
                           tx * o.b + ty * o.d + o.ty);
}

AffineTransform AffineTransform::invert() const {
    const float determinant = a * d - b * c;
    // A zero determinant has no inverse, so the transform itself comes back unchanged and the
    // division is skipped.
    if (determinant == 0.0f) {
        return *this;
    }
    const float inv = 1.0f / determinant;
    return AffineTransform(inv * d, -inv * b, -inv * c, inv * a, inv * (c * ty - d * tx),
                           inv * (b * tx - a * ty));
}

AffineTransform AffineTransform::translate(float x, float y) const {
    // The offset passes through the linear part: with a = 2, translate(3, 0) adds 6 to tx.
    return AffineTransform(a, b, c, d, tx + a * x + c * y, ty + b * x + d * y);
}

AffineTransform AffineTransform::scale(float sx, float sy) const {
    return AffineTransform(a * sx, b * sx, c * sy, d * sy, tx, ty);
}

AffineTransform AffineTransform::rotate(float radians) const {
    const float s = std::sin(radians);
    const float co = std::cos(radians);
    return AffineTransform(a * co + c * s, b * co + d * s, c * co - a * s, d * co - b * s, tx, ty);
}

bool AffineTransform::operator==(const AffineTransform& o) const {
    return a == o.a && b == o.b && c == o.c && d == o.d && tx == o.tx && ty == o.ty;
}

}  // namespace engine
