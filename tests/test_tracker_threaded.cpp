// The threaded tracker: hand-over, published results, settings reaching the
// worker, and the worker's end. Built with ThreadSanitizer in CI.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "ofxFaceTrackerThreaded.h"
#include "test_tracker_support.h"

namespace {

// Hands the frame over until the worker has tracked a frame handed over at
// or after `from`, and returns what the next update publishes.
bool handUntilTracked(ofxFaceTrackerThreaded& t, const cv::Mat& frame, long from, int maxWaitMs = 20000) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(maxWaitMs);
    while (std::chrono::steady_clock::now() < end) {
        t.update(frame);
        if (t.getLastTrackedFrame() >= from) {
            t.update(frame);
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

class TrackerThreaded : public ::testing::Test {
protected:
    void SetUp() override { trackertest::makeDataFolder("threaded"); }
};

TEST_F(TrackerThreaded, PublishesTheWorkersResultOneHandOverLater) {
    ofxFaceTrackerThreaded t;
    t.setup();
    ASSERT_TRUE(t.isLoaded());
    EXPECT_FALSE(t.getFound());
    t.startThread(true);
    cv::Mat face = trackertest::astronautRgb();
    // The first hand-over can only publish the empty start result.
    EXPECT_FALSE(t.update(face));
    EXPECT_FALSE(t.getFound());
    ASSERT_TRUE(handUntilTracked(t, face, 1));
    EXPECT_TRUE(t.getFound());
    ASSERT_EQ(t.getImagePoints().size(), 66u);
    ofVec2f eye = t.getImageFeature(ofxFaceTracker::LEFT_EYE).getCentroid2D();
    EXPECT_NEAR(eye.x, trackertest::astronautLeftEye().x, 4);
    EXPECT_NEAR(eye.y, trackertest::astronautLeftEye().y, 4);

    // The face leaves: once the worker has seen the empty frame, the next
    // hand-over publishes "no face".
    cv::Mat wall(512, 512, CV_8UC3, cv::Scalar(120, 120, 120));
    t.update(wall);
    long from = t.getFramesHandedOver();
    ASSERT_TRUE(handUntilTracked(t, wall, from));
    EXPECT_FALSE(t.getFound());
    EXPECT_TRUE(t.getImagePoints().empty());

    t.waitForThread(true, -1);
    EXPECT_FALSE(t.isThreadRunning());
}

TEST_F(TrackerThreaded, ResultsChangeOnlyInsideUpdate) {
    ofxFaceTrackerThreaded t;
    t.setup();
    t.startThread(true);
    cv::Mat face = trackertest::astronautRgb();
    t.update(face);
    // The worker finishes its cycle meanwhile, but nothing is published
    // until the next hand-over.
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (t.getCyclesDone() < 1 && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_GE(t.getCyclesDone(), 1);
    EXPECT_FALSE(t.getFound());
    EXPECT_TRUE(t.getImagePoints().empty());
    t.update(face);
    EXPECT_TRUE(t.getFound());
    t.waitForThread(true, -1);
}

// Settings, resets and hand-overs from the caller's thread while the worker
// tracks; ThreadSanitizer reports any unguarded access.
TEST_F(TrackerThreaded, SettersResetAndHandOversRaceFreeWithTheWorker) {
    ofxFaceTrackerThreaded t;
    t.setup();
    t.startThread(true);
    cv::Mat face = trackertest::astronautRgb();
    cv::Mat wall(512, 512, CV_8UC3, cv::Scalar(90, 90, 90));
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(1500);
    int i = 0;
    while (std::chrono::steady_clock::now() < end) {
        t.update(i % 7 == 6 ? wall : face);
        t.setAttempts(1 + i % 4);
        t.setIterations(1 + i % 25);
        t.setTolerance(0.1f + 0.1f * (i % 10));
        t.setHaarMinSize((float)(40 + i % 30));
        if (i % 11 == 0) t.reset();
        // Reading the published copy on this thread is always safe.
        if (t.getFound()) {
            EXPECT_EQ(t.getImagePoints().size(), 66u);
        }
        i++;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_GT(t.getCyclesDone(), 0);
    t.waitForThread(true, -1);
    EXPECT_FALSE(t.isThreadRunning());
}

TEST_F(TrackerThreaded, AHaarMinSizeAboveTheFaceReachesTheWorker) {
    ofxFaceTrackerThreaded t;
    t.setup();
    t.startThread(true);
    cv::Mat face = trackertest::astronautRgb();  // a face of about 90 pixels
    t.setHaarMinSize(200);
    t.update(face);
    ASSERT_TRUE(handUntilTracked(t, face, 1));
    EXPECT_FALSE(t.getFound());
    t.setHaarMinSize(50);
    t.update(face);
    long from = t.getFramesHandedOver();
    ASSERT_TRUE(handUntilTracked(t, face, from));
    EXPECT_TRUE(t.getFound());
    t.waitForThread(true, -1);
}

// A minimum face size far beyond the frame makes OpenCV throw inside the
// cycle, both while a face is held and while searching. The worker logs it
// once, publishes no face, and tracks again once the setting is sound.
TEST_F(TrackerThreaded, ATrackingErrorIsLoggedOnceAndTheWorkerGoesOn) {
    ofxFaceTrackerThreaded t;
    t.setup();
    t.startThread(true);
    cv::Mat face = trackertest::astronautRgb();
    ASSERT_TRUE(handUntilTracked(t, face, 1));
    ASSERT_TRUE(t.getFound());

    ::testing::internal::CaptureStderr();
    t.setHaarMinSize(2000000000.f);
    for (int i = 0; i < 4; i++) {
        t.update(face);
        ASSERT_TRUE(handUntilTracked(t, face, t.getFramesHandedOver()));
        EXPECT_FALSE(t.getFound()) << "cycle " << i;
        EXPECT_TRUE(t.isThreadRunning());
    }
    const std::string err = ::testing::internal::GetCapturedStderr();
    const std::string line = "tracking failed, no face for this frame";
    ASSERT_NE(err.find(line), std::string::npos) << err;
    EXPECT_EQ(err.find(line, err.find(line) + 1), std::string::npos) << "logged more than once:\n" << err;

    t.setHaarMinSize(50);
    t.update(face);
    ASSERT_TRUE(handUntilTracked(t, face, t.getFramesHandedOver()));
    EXPECT_TRUE(t.getFound());
    t.waitForThread(true, -1);
}

TEST_F(TrackerThreaded, WaitForThreadStopsJoinsAndIsHarmlessWithoutAWorker) {
    ofxFaceTrackerThreaded idle;
    idle.waitForThread(true, -1);  // never started: returns at once
    EXPECT_FALSE(idle.isThreadRunning());

    ofxFaceTrackerThreaded t;
    t.setup();
    t.startThread(true);
    EXPECT_TRUE(t.isThreadRunning());
    t.update(trackertest::astronautRgb());  // a cycle may be running now
    t.waitForThread(true, -1);
    EXPECT_FALSE(t.isThreadRunning());
    t.update(trackertest::astronautRgb());  // after the end: no worker, no crash
}

TEST(TrackerThreadedModel, WithoutModelFilesItRunsOnAndNeverFindsAFace) {
    trackertest::makeDataFolder("threaded_nomodel", false, false, false);
    ofxFaceTrackerThreaded t;
    ::testing::internal::CaptureStderr();
    t.setup();
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("model/face2.tracker"), std::string::npos) << err;
    t.startThread(true);
    cv::Mat face = trackertest::astronautRgb();
    t.update(face);
    ASSERT_TRUE(handUntilTracked(t, face, 1));
    EXPECT_FALSE(t.getFound());
    t.waitForThread(true, -1);
}

}  // namespace
