/*
 * Stores a colour as four bytes and clamps the constructors' int arguments to fit; the channels
 * are public, so a direct write skips the clamp.
 */
#pragma once
#include <ostream>

// An 8-bit RGBA colour.
class ofColor {
public:
    unsigned char r = 255, g = 255, b = 255, a = 255;
    ofColor() = default;
    // Not explicit, so a plain int converts to an opaque grey.
    ofColor(int gray) : ofColor(gray, gray, gray, 255) {}
    ofColor(int gray, int alpha) : ofColor(gray, gray, gray, alpha) {}
    ofColor(int r_, int g_, int b_, int a_ = 255)
        : r(clampByte(r_)), g(clampByte(g_)), b(clampByte(b_)), a(clampByte(a_)) {}

    bool operator==(const ofColor& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    bool operator!=(const ofColor& o) const { return !(*this == o); }

    static const ofColor white, black, red;

private:
    // 300 gives 255 and -5 gives 0; a bare cast would wrap 300 round to 44.
    static unsigned char clampByte(int v) { return (unsigned char)(v < 0 ? 0 : (v > 255 ? 255 : v)); }
};

inline const ofColor ofColor::white{255, 255, 255, 255};
inline const ofColor ofColor::black{0, 0, 0, 255};
inline const ofColor ofColor::red{255, 0, 0, 255};

inline std::ostream& operator<<(std::ostream& os, const ofColor& c) {
    // Without the casts the stream would write the bytes as characters.
    return os << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a);
}
