#include "ofMath.h"

#include <cfloat>
#include <cmath>
#include <random>

#include "ofLog.h"

namespace {
// The source of ofRandom: seeded from the system at first use, or by
// ofSeedRandom.
struct RandomState {
    std::mt19937 generator{std::random_device{}()};
};

RandomState& randomState() {
    static RandomState s;
    return s;
}
}  // namespace

float ofMap(float value, float inputMin, float inputMax, float outputMin, float outputMax, bool clamp) {
    if (std::fabs(inputMin - inputMax) < FLT_EPSILON) {
        ofLogWarning("ofMath") << "ofMap(): avoiding possible divide by zero, check inputMin and inputMax: "
                               << inputMin << " " << inputMax;
        return outputMin;
    }
    float out = ((value - inputMin) / (inputMax - inputMin) * (outputMax - outputMin) + outputMin);
    if (clamp) {
        if (outputMax < outputMin)
            out = ofClamp(out, outputMax, outputMin);
        else
            out = ofClamp(out, outputMin, outputMax);
    }
    return out;
}

float ofClamp(float value, float min, float max) { return value < min ? min : (value > max ? max : value); }

float ofLerp(float start, float stop, float amount) { return start + (stop - start) * amount; }

float ofNormalize(float value, float min, float max) {
    float v = (value - min) / (max - min);
    if (std::isnan(v)) return 0;
    return ofClamp(v, 0, 1);
}

namespace {
// Uniform in [0, 1). A float made from a 32-bit draw can round up to 1.0, so
// the draw is taken from 24 bits, which a float holds exactly.
float unit() { return (float)(randomState().generator() >> 8) * (1.0f / 16777216.0f); }
}  // namespace

float ofRandom(float max) {
    float v = unit() * max;
    // The product can still round to max for some bounds; step below it.
    if (max > 0 && v >= max) v = std::nextafter(max, 0.0f);
    return v;
}

float ofRandom(float min, float max) {
    if (max < min) std::swap(min, max);
    float v = min + unit() * (max - min);
    if (max > min && v >= max) v = std::nextafter(max, min);
    return v;
}

void ofSeedRandom(unsigned int seed) { randomState().generator.seed(seed); }
