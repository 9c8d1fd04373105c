#pragma once
#include <cmath>
#include "ofVec3f.h"

// A 4 x 4 transformation in column-major order (as OpenGL takes it). Points
// are columns: p' = M p.
class ofMatrix4x4 {
public:
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static ofMatrix4x4 identity() { return {}; }
    static ofMatrix4x4 translation(float x, float y, float z) {
        ofMatrix4x4 r;
        r.m[12] = x; r.m[13] = y; r.m[14] = z;
        return r;
    }
    static ofMatrix4x4 scaling(float x, float y, float z) {
        ofMatrix4x4 r;
        r.m[0] = x; r.m[5] = y; r.m[10] = z;
        return r;
    }
    // Turn about the z axis by the given degrees; with y downward a positive
    // angle turns clockwise on screen.
    static ofMatrix4x4 rotationZ(float degrees) {
        ofMatrix4x4 r;
        float a = degrees * 3.14159265358979f / 180.f, c = std::cos(a), s = std::sin(a);
        r.m[0] = c; r.m[1] = s; r.m[4] = -s; r.m[5] = c;
        return r;
    }

    ofMatrix4x4 operator*(const ofMatrix4x4& b) const {
        ofMatrix4x4 r;
        for (int col = 0; col < 4; ++col)
            for (int row = 0; row < 4; ++row) {
                float s = 0;
                for (int k = 0; k < 4; ++k) s += m[k * 4 + row] * b.m[col * 4 + k];
                r.m[col * 4 + row] = s;
            }
        return r;
    }
    ofVec3f apply(const ofVec3f& p) const {
        return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
                m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
    }
    const float* data() const { return m; }
};
