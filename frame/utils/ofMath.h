#pragma once

// outMin + (value - inMin) / (inMax - inMin) * (outMax - outMin); an empty
// input range (below float epsilon) gives outMin and logs a warning.
float ofMap(float value, float inputMin, float inputMax, float outputMin, float outputMax, bool clamp = false);
float ofClamp(float value, float min, float max);
float ofLerp(float start, float stop, float amount);
// (value - min) / (max - min) clamped to 0..1; not-a-number gives 0.
float ofNormalize(float value, float min, float max);

// Uniform in [0, max) and [min, max): never the upper bound itself.
float ofRandom(float max);
float ofRandom(float min, float max);
void ofSeedRandom(unsigned int seed);
