#include "ofxFaceTrackerThreaded.h"

#include <chrono>
#include <exception>
#include <mutex>

#include "ofLog.h"

// The tracking core (held by the base) is touched only by the worker while
// it runs; the caller's thread reaches it through the guarded hand-over
// fields below.

ofxFaceTrackerThreaded::ofxFaceTrackerThreaded() = default;

ofxFaceTrackerThreaded::~ofxFaceTrackerThreaded() {
    // The owner joins the worker in its exit; this is the safeguard for an
    // owner that forgot, before the core goes away with the base.
    waitForThread(true, -1);
}

void ofxFaceTrackerThreaded::setup() {
    if (isThreadRunning()) {
        ofLogWarning("ofxFaceTracker") << "setup() while the worker runs: ignored";
        return;
    }
    ofxFaceTracker::setup();
    std::lock_guard<std::mutex> lock(mutex);
    workerResult_ = Result();
    newFrame_ = false;
}

bool ofxFaceTrackerThreaded::update(cv::Mat image) {
    if (!image.empty()) {
        std::lock_guard<std::mutex> lock(mutex);
        image.copyTo(handover_);
        newFrame_ = true;
        handedOver_++;
        published_ = testResultSet_ ? testResult_ : workerResult_;
    }
    wake_.notify_one();
    return published_.found;
}

void ofxFaceTrackerThreaded::setAttempts(int attempts) {
    std::lock_guard<std::mutex> lock(mutex);
    pending_.attempts = attempts;
    settingsChanged_ = true;
}

void ofxFaceTrackerThreaded::setIterations(int iterations) {
    std::lock_guard<std::mutex> lock(mutex);
    pending_.iterations = iterations;
    settingsChanged_ = true;
}

void ofxFaceTrackerThreaded::setTolerance(float tolerance) {
    std::lock_guard<std::mutex> lock(mutex);
    pending_.tolerance = tolerance;
    settingsChanged_ = true;
}

void ofxFaceTrackerThreaded::setHaarMinSize(float minSize) {
    std::lock_guard<std::mutex> lock(mutex);
    pending_.haarMinSize = minSize;
    settingsChanged_ = true;
}

void ofxFaceTrackerThreaded::setHoldByDetector(bool on) {
    std::lock_guard<std::mutex> lock(mutex);
    pending_.holdByDetector = on;
    settingsChanged_ = true;
}

void ofxFaceTrackerThreaded::reset() {
    std::lock_guard<std::mutex> lock(mutex);
    resetRequested_ = true;
}

void ofxFaceTrackerThreaded::setResultForTesting(const Result& result) {
    std::lock_guard<std::mutex> lock(mutex);
    testResult_ = result;
    testResultSet_ = true;
}

void ofxFaceTrackerThreaded::clearResultForTesting() {
    std::lock_guard<std::mutex> lock(mutex);
    testResultSet_ = false;
}

long ofxFaceTrackerThreaded::getCyclesDone() {
    std::lock_guard<std::mutex> lock(mutex);
    return cyclesDone_;
}

long ofxFaceTrackerThreaded::getFramesHandedOver() {
    std::lock_guard<std::mutex> lock(mutex);
    return handedOver_;
}

long ofxFaceTrackerThreaded::getLastTrackedFrame() {
    std::lock_guard<std::mutex> lock(mutex);
    return lastTracked_;
}

void ofxFaceTrackerThreaded::threadedFunction() {
    cv::Mat frame;
    while (isThreadRunning()) {
        long sequence;
        {
            std::unique_lock<std::mutex> lock(mutex);
            // waitForThread() only clears the running flag, so wake now and
            // then to see it.
            wake_.wait_for(lock, std::chrono::milliseconds(10), [this] { return newFrame_; });
            if (!newFrame_) continue;
            // Swap rather than copy: the next hand-over reuses our old buffer.
            cv::swap(frame, handover_);
            newFrame_ = false;
            sequence = handedOver_;
            if (settingsChanged_) {
                applySettings(pending_);
                settingsChanged_ = false;
            }
            if (resetRequested_) {
                dropFace();
                resetRequested_ = false;
            }
        }
        // A setting the tracking cannot work with (a minimum face size
        // larger than the frame, say) makes OpenCV throw. Nothing above the
        // worker could catch it, so the frame counts as one without a face
        // and the next cycle starts afresh; the error is logged once until
        // a cycle succeeds again, not at every frame.
        Result r;
        try {
            r = trackFrame(frame);
            lastError_.clear();
        } catch (const std::exception& e) {
            trackingFailed(e.what());
        } catch (...) {
            trackingFailed("unknown error");
        }
        {
            std::lock_guard<std::mutex> lock(mutex);
            workerResult_ = std::move(r);
            cyclesDone_++;
            lastTracked_ = sequence;
        }
    }
}

void ofxFaceTrackerThreaded::trackingFailed(const std::string& what) {
    if (what != lastError_)
        ofLogError("ofxFaceTracker") << "tracking failed, no face for this frame: " << what;
    lastError_ = what;
    dropFace();
}
