// Plain value types shared by the whole engine: points, sizes, rectangles,
// colours and 2D affine transforms. Scene coordinates have their origin at the
// bottom-left corner with y pointing up.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

// A 2D point or offset; every operator works component by component.
struct Vec2 {
    float x = 0.0F;
    float y = 0.0F;

    constexpr Vec2() = default;
    constexpr Vec2(float xValue, float yValue) : x(xValue), y(yValue) {}

    constexpr Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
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
    // Equality is exact float comparison, with no tolerance for rounding.
    constexpr bool operator==(const Vec2& o) const { return x == o.x && y == o.y; }
    constexpr bool operator!=(const Vec2& o) const { return !(*this == o); }

    // Euclidean length, e.g. (3, 4) gives 5.
    float length() const { return std::sqrt(x * x + y * y); }

    static const Vec2 ZERO;
    static const Vec2 ANCHOR_MIDDLE;
    static const Vec2 ANCHOR_BOTTOM_LEFT;
};

inline constexpr Vec2 Vec2::ZERO{0.0F, 0.0F};
inline constexpr Vec2 Vec2::ANCHOR_MIDDLE{0.5F, 0.5F};
inline constexpr Vec2 Vec2::ANCHOR_BOTTOM_LEFT{0.0F, 0.0F};

// Width and height; negative values are not rejected, and isEmpty treats them as empty.
struct Size {
    float width = 0.0F;
    float height = 0.0F;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}

    constexpr bool operator==(const Size& o) const { return width == o.width && height == o.height; }
    constexpr bool operator!=(const Size& o) const { return !(*this == o); }
    constexpr Size operator*(float s) const { return {width * s, height * s}; }

    static const Size ZERO;
};

inline constexpr Size Size::ZERO{0.0F, 0.0F};

// The min edges are the origin and the max edges are origin plus size, which holds only for
// non-negative sizes.
struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(const Vec2& o, const Size& s) : origin(o), size(s) {}

    constexpr float getMinX() const { return origin.x; }
    constexpr float getMinY() const { return origin.y; }
    constexpr float getMaxX() const { return origin.x + size.width; }
    constexpr float getMaxY() const { return origin.y + size.height; }
    // e.g. Rect(10, 20, 30, 40) has its middle at (25, 40) and its max corner at (40, 60).
    constexpr float getMidX() const { return origin.x + size.width * 0.5F; }
    constexpr float getMidY() const { return origin.y + size.height * 0.5F; }

    // Edges count as inside, as the game's hit tests expect.
    constexpr bool containsPoint(const Vec2& p) const {
        // e.g. (10, 10) lies inside Rect(0, 0, 10, 10), since the far edges count too.
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    constexpr bool intersectsRect(const Rect& r) const {
        // Touching edges count as overlap, so two rects that share only the line x = 10 intersect.
        return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() ||
                 r.getMaxY() < getMinY());
    }
    constexpr bool equals(const Rect& r) const { return origin == r.origin && size == r.size; }
    constexpr bool operator==(const Rect& r) const { return equals(r); }
    // Zero or negative width or height counts as empty, whatever the origin.
    constexpr bool isEmpty() const { return size.width <= 0.0F || size.height <= 0.0F; }

    // Smallest rectangle holding both; an empty operand is ignored.
    Rect unionWithRect(const Rect& r) const {
        if (isEmpty()) return r;
        if (r.isEmpty()) return *this;
        // e.g. (0, 0, 10, 10) with (5, 5, 10, 10) gives (0, 0, 15, 15).
        const float minX = std::min(getMinX(), r.getMinX());
        const float minY = std::min(getMinY(), r.getMinY());
        const float maxX = std::max(getMaxX(), r.getMaxX());
        const float maxY = std::max(getMaxY(), r.getMaxY());
        return {minX, minY, maxX - minX, maxY - minY};
    }

    static const Rect ZERO;
};

inline constexpr Rect Rect::ZERO{0.0F, 0.0F, 0.0F, 0.0F};

// 8-bit RGB channels; white by default.
struct Color3B {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;

    constexpr Color3B() = default;
    constexpr Color3B(std::uint8_t red, std::uint8_t green, std::uint8_t blue) : r(red), g(green), b(blue) {}
    constexpr bool operator==(const Color3B& o) const { return r == o.r && g == o.g && b == o.b; }
    constexpr bool operator!=(const Color3B& o) const { return !(*this == o); }

    static const Color3B WHITE;
    static const Color3B BLACK;
    static const Color3B RED;
    static const Color3B GREEN;
    static const Color3B BLUE;
    static const Color3B GRAY;
};

inline constexpr Color3B Color3B::WHITE{255, 255, 255};
inline constexpr Color3B Color3B::BLACK{0, 0, 0};
inline constexpr Color3B Color3B::RED{255, 0, 0};
inline constexpr Color3B Color3B::GREEN{0, 255, 0};
inline constexpr Color3B Color3B::BLUE{0, 0, 255};
inline constexpr Color3B Color3B::GRAY{166, 166, 166};

// RGB plus an alpha channel, where 255 is fully opaque; the default is opaque white.
struct Color4B {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;

    constexpr Color4B() = default;
    constexpr Color4B(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha)
        : r(red), g(green), b(blue), a(alpha) {}
    // Widens an RGB colour with the alpha given.
    constexpr Color4B(const Color3B& c, std::uint8_t alpha) : r(c.r), g(c.g), b(c.b), a(alpha) {}
    constexpr bool operator==(const Color4B& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    constexpr bool operator!=(const Color4B& o) const { return !(*this == o); }

    static const Color4B WHITE;
    static const Color4B BLACK;
};

inline constexpr Color4B Color4B::WHITE{255, 255, 255, 255};
inline constexpr Color4B Color4B::BLACK{0, 0, 0, 255};

// Maps a point p to (a·x + c·y + tx, b·x + d·y + ty).
struct AffineTransform {
    // The defaults form the identity: a and d are 1, and every other field is 0.
    float a = 1.0F;
    float b = 0.0F;
    float c = 0.0F;
    float d = 1.0F;
    float tx = 0.0F;
    float ty = 0.0F;

    constexpr Vec2 apply(const Vec2& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }

    // Result applies `inner` first, then this.
    constexpr AffineTransform concat(const AffineTransform& inner) const {
        // This is the matrix product of this times inner, so inner's translation passes through
        // this linear part; e.g. a scale by 2 over an inner move of (1, 0) maps (0, 0) to (2, 0).
        return {a * inner.a + c * inner.b, b * inner.a + d * inner.b,        a * inner.c + c * inner.d,
                b * inner.c + d * inner.d, a * inner.tx + c * inner.ty + tx, b * inner.tx + d * inner.ty + ty};
    }

    AffineTransform inverse() const {
        // A singular transform, such as a scale of 0 on one axis, has no inverse, and the identity
        // is returned instead.
        const float det = a * d - b * c;
        if (det == 0.0F) return {};
        const float inv = 1.0F / det;
        // Inverts the 2x2 part by dividing by det, and maps the translation back through it; e.g.
        // a move by (3, 4) inverts to a move by (-3, -4).
        return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
    }

    // Axis-aligned bounds of the transformed rectangle.
    Rect applyToRect(const Rect& r) const {
        // All four corners are needed, since rotation or skew can put any one of them at an
        // extreme.
        const Vec2 p1 = apply({r.getMinX(), r.getMinY()});
        const Vec2 p2 = apply({r.getMaxX(), r.getMinY()});
        const Vec2 p3 = apply({r.getMinX(), r.getMaxY()});
        const Vec2 p4 = apply({r.getMaxX(), r.getMaxY()});
        const float minX = std::min({p1.x, p2.x, p3.x, p4.x});
        const float maxX = std::max({p1.x, p2.x, p3.x, p4.x});
        const float minY = std::min({p1.y, p2.y, p3.y, p4.y});
        const float maxY = std::max({p1.y, p2.y, p3.y, p4.y});
        // The box can be larger than the shape itself: a unit square rotated 45 degrees gets
        // bounds about 1.41 wide and tall.
        return {minX, minY, maxX - minX, maxY - minY};
    }

    static const AffineTransform IDENTITY;
};

inline constexpr AffineTransform AffineTransform::IDENTITY{};

}  // namespace engine
