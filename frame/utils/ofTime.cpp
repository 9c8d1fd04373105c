#include "ofTime.h"

#include <chrono>
#include <cmath>
#include <mutex>
#include <thread>

namespace {
using Clock = std::chrono::steady_clock;

// The clock: the steady clock from the first read (or the last
// ofResetElapsedTimeCounter), or a test's clock while one is set; guarded,
// as any thread may read the time.
struct TimeState {
    std::mutex m;
    Clock::time_point start = Clock::now();
    bool testClock = false;
    double testSeconds = 0;
};

TimeState& state() {
    static TimeState s;
    return s;
}

double elapsedSeconds() {
    TimeState& s = state();
    std::lock_guard<std::mutex> lock(s.m);
    if (s.testClock) return s.testSeconds;
    return std::chrono::duration<double>(Clock::now() - s.start).count();
}
}  // namespace

float ofGetElapsedTimef() { return (float)elapsedSeconds(); }

uint64_t ofGetElapsedTimeMillis() {
    // A test sets whole milliseconds as seconds (0.249): round those, so the
    // binary fraction does not lose one.
    if (ofHasTestClock()) return (uint64_t)std::llround(elapsedSeconds() * 1000.0);
    return (uint64_t)(elapsedSeconds() * 1000.0);
}

void ofResetElapsedTimeCounter() {
    std::lock_guard<std::mutex> lock(state().m);
    state().start = Clock::now();
}

void ofSleepMillis(int millis) {
    // A test drives time itself; a pause on the wall clock would only slow it.
    if (ofHasTestClock()) return;
    if (millis > 0) std::this_thread::sleep_for(std::chrono::milliseconds(millis));
}

void ofSetTestClock(double seconds) {
    std::lock_guard<std::mutex> lock(state().m);
    state().testClock = true;
    state().testSeconds = seconds;
}

void ofAdvanceTestClock(double seconds) {
    std::lock_guard<std::mutex> lock(state().m);
    state().testClock = true;
    state().testSeconds += seconds;
}

void ofClearTestClock() {
    std::lock_guard<std::mutex> lock(state().m);
    state().testClock = false;
}

bool ofHasTestClock() {
    std::lock_guard<std::mutex> lock(state().m);
    return state().testClock;
}
