#pragma once
#include <condition_variable>
#include <string>

#include "ofThread.h"
#include "ofxFaceTracker.h"

// The face tracker on a worker thread of its own, so that no tracking runs
// on the caller's thread.
//
// update(frame) copies the frame in under the lock, publishes the worker's
// last finished result in the same locked step and returns at once; the
// result therefore belongs to an earlier frame (at least one behind) and can
// be the same at two calls in a row. The getters read that published copy
// without a lock: only update() writes it, on the caller's thread.
//
// The setters and reset() are handed to the worker under the lock and take
// effect from its next cycle; nothing waits for them.
//
// startThread(true) starts the worker after setup(); waitForThread(true, -1)
// stops and joins it (a cycle in progress is finished first).
//
// A cycle that fails (OpenCV refusing a setting) is logged once and counts
// as a frame without a face; the worker goes on with the next frame.
class ofxFaceTrackerThreaded : public ofxFaceTracker, public ofThread {
public:
    ofxFaceTrackerThreaded();
    ~ofxFaceTrackerThreaded() override;

    void setup() override;
    bool update(cv::Mat image) override;

    void setAttempts(int attempts) override;
    void setIterations(int iterations) override;
    void setTolerance(float tolerance) override;
    void setHaarMinSize(float minSize) override;
    void setHoldByDetector(bool on) override;
    void reset() override;

    // For measurements: cycles the worker has finished, and the frame
    // sequence number (1 = the first handed over) of the last finished one.
    // All under the lock.
    long getCyclesDone();
    long getLastTrackedFrame();
    long getFramesHandedOver();

    // For tests: from the next update() on, publishes this result in place
    // of the worker's own, as if the worker had just finished a cycle that
    // gave it; clearResultForTesting() goes back to the worker's results.
    void setResultForTesting(const Result& result);
    void clearResultForTesting();

protected:
    void threadedFunction() override;

private:
    // All guarded by ofThread::mutex.
    cv::Mat handover_;
    bool newFrame_ = false;
    long handedOver_ = 0;
    Settings pending_;
    bool settingsChanged_ = false;
    bool resetRequested_ = false;
    Result workerResult_;
    long cyclesDone_ = 0;
    long lastTracked_ = 0;
    bool testResultSet_ = false;
    Result testResult_;
    std::condition_variable wake_;
    // The worker's own: the last tracking error it logged.
    std::string lastError_;
    void trackingFailed(const std::string& what);
};
