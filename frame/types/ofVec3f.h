/*
 * The three-component counterpart of ofVec2f, which converts to it, so 2-D and 3-D values mix in
 * one expression; the operators work on each component separately.
 */
#pragma once
#include <cmath>
#include <ostream>
#include "ofVec2f.h"

// A 3-D point or vector in floats; the 2-D drawing uses z = 0.
class ofVec3f {
public:
    float x = 0, y = 0, z = 0;
    ofVec3f() = default;
    ofVec3f(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Not explicit, so an ofVec2f can be passed wherever an ofVec3f is expected.
    ofVec3f(const ofVec2f& v) : x(v.x), y(v.y), z(0) {}

    ofVec3f operator+(const ofVec3f& o) const { return {x + o.x, y + o.y, z + o.z}; }
    ofVec3f operator-(const ofVec3f& o) const { return {x - o.x, y - o.y, z - o.z}; }
    ofVec3f operator-() const { return {-x, -y, -z}; }
    ofVec3f operator*(float s) const { return {x * s, y * s, z * s}; }
    // Neither a dot nor a cross product: (1, 2, 3) * (4, 5, 6) gives (4, 10, 18).
    ofVec3f operator*(const ofVec3f& o) const { return {x * o.x, y * o.y, z * o.z}; }
    ofVec3f operator/(float s) const { return {x / s, y / s, z / s}; }
    ofVec3f operator/(const ofVec3f& o) const { return {x / o.x, y / o.y, z / o.z}; }
    ofVec3f& operator+=(const ofVec3f& o) { x += o.x; y += o.y; z += o.z; return *this; }
    ofVec3f& operator-=(const ofVec3f& o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    bool operator==(const ofVec3f& o) const { return x == o.x && y == o.y && z == o.z; }
    bool operator!=(const ofVec3f& o) const { return !(*this == o); }

    // z counts too: (2, 3, 6) has length 7, the root of 4 + 9 + 36.
    float length() const { return std::sqrt(x * x + y * y + z * z); }
    float distance(const ofVec3f& o) const { return (*this - o).length(); }
};

inline std::ostream& operator<<(std::ostream& os, const ofVec3f& v) {
    return os << v.x << ", " << v.y << ", " << v.z;
}
