/*
 * Plain inline arithmetic on two floats: the binary operators return a new vector, the compound
 * ones change the left side, and distance is the length of a difference.
 */
#pragma once
#include <cmath>
#include <ostream>

// A 2-D point or vector in floats.
class ofVec2f {
public:
    float x = 0, y = 0;
    ofVec2f() = default;
    ofVec2f(float x_, float y_) : x(x_), y(y_) {}

    ofVec2f operator+(const ofVec2f& o) const { return {x + o.x, y + o.y}; }
    ofVec2f operator-(const ofVec2f& o) const { return {x - o.x, y - o.y}; }
    ofVec2f operator*(float s) const { return {x * s, y * s}; }
    ofVec2f operator/(float s) const { return {x / s, y / s}; }
    ofVec2f& operator+=(const ofVec2f& o) { x += o.x; y += o.y; return *this; }
    ofVec2f& operator-=(const ofVec2f& o) { x -= o.x; y -= o.y; return *this; }
    // Exact comparison with no tolerance, so results that differ by rounding are unequal.
    bool operator==(const ofVec2f& o) const { return x == o.x && y == o.y; }
    bool operator!=(const ofVec2f& o) const { return !(*this == o); }

    float length() const { return std::sqrt(x * x + y * y); }
    // From (1, 1) to (4, 5) the difference is (-3, -4) and the distance 5.
    float distance(const ofVec2f& o) const { return (*this - o).length(); }
};

inline std::ostream& operator<<(std::ostream& os, const ofVec2f& v) { return os << v.x << ", " << v.y; }
