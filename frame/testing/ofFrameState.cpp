/*
 * Calls each concern's own reset in turn, so that every test begins from the same shared state.
 */
#include "ofFrameState.h"

#include <random>

#include "ofAppRunner.h"
#include "ofEvents.h"
#include "ofGraphics.h"
#include "ofLog.h"
#include "ofMath.h"
#include "ofTime.h"
#include "ofUtils.h"
#include "ofVideoGrabber.h"

namespace ofTesting {

void resetFrameState() {
    resetRunnerState();
    ofResetInputState();
    ofResetGraphicsState();
    ofClearTestClock();
    ofResetElapsedTimeCounter();
    ofSetDataPathRoot("");
    // The seed a default-constructed std::mt19937 starts from, so both give the same sequence.
    ofSeedRandom(std::mt19937::default_seed);
    ofSetLogLevel(OF_LOG_NOTICE);
    ofVideoGrabber::clearDeviceListForTesting();
}

}  // namespace ofTesting
