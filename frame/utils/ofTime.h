#pragma once
#include <cstdint>

// Seconds since the frame started (the first call, or ofResetElapsedTimeCounter).
float ofGetElapsedTimef();
// Milliseconds since the frame started.
uint64_t ofGetElapsedTimeMillis();
void ofResetElapsedTimeCounter();
// Pauses the calling thread; returns at once while a test clock is set.
void ofSleepMillis(int millis);

// A clock that tests drive: while one is set, both elapsed-time reads answer
// from it instead of the steady clock, so timers run without sleeping (and
// ofSleepMillis does not sleep).
void ofSetTestClock(double seconds);
void ofAdvanceTestClock(double seconds);
void ofClearTestClock();
bool ofHasTestClock();
