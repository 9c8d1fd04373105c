#include <gtest/gtest.h>

#include "controllerFixture.h"


class ControllerCamera : public ControllerTest {
protected:
    void SetUp() override {
        ControllerTest::SetUp();
        ofVideoGrabber::setDeviceListForTesting({});
    }
    // A 640 x 480 camera frame, dark, with one bright pixel at (x, y).
    static ofPixels frameWithMark(int x, int y) {
        ofPixels p;
        p.allocate(640, 480, 3);
        std::fill(p.getData(), p.getData() + p.size(), 10);
        unsigned char* px = p.getData() + (y * 640 + x) * 3;
        px[0] = 250;
        px[1] = 1;
        px[2] = 2;
        return p;
    }
    bool prepare(const ofPixels& camFrame, cv::Mat& frame) {
        app->cam.setFrameForTesting(camFrame);
        app->cam.update();
        return app->cam.isFrameNew() && app->prepareFrame(frame);
    }
};

TEST_F(ControllerCamera, ExclusionPointsArePaintedIntoEveryLaterFrame) {
    app->camRotateAmt = 0;
    app->setupCamera();
    app->exclusionPoints = {ofVec2f(100.7f, 50.2f), ofVec2f(700, 50)};  // the second lies outside
    for (int i = 0; i < 2; i++) {
        cv::Mat frame;
        ASSERT_TRUE(prepare(frameWithMark(300, 300), frame));
        cv::Mat m = ofxCv::toCv(app->camImage);
        EXPECT_EQ(m.at<cv::Vec3b>(50, 100), cv::Vec3b(255, 255, 255));
        EXPECT_EQ(m.at<cv::Vec3b>(52, 100), cv::Vec3b(255, 255, 255));  // radius 2
        EXPECT_EQ(m.at<cv::Vec3b>(53, 100), cv::Vec3b(10, 10, 10));
        EXPECT_EQ(m.at<cv::Vec3b>(50, 639), cv::Vec3b(10, 10, 10));
    }
}

TEST_F(ControllerCamera, TheSettingsStepHandsOverOnlyWhatChanged) {
    std::size_t mark = capture->mark();
    app->applyTrackerSettings();
    EXPECT_EQ(capture->since(mark),
              "faceTracker_attempts 1\nfaceTracker_iterrations 10\nfaceTracker_tolerance 0.1\n");
    EXPECT_EQ(app->appliedHaarMinSize, 50);
    EXPECT_EQ(app->lastInfoFontSize, 10);

    mark = capture->mark();
    app->attempts = 3;
    app->attempts = 1;  // changed and changed back between two updates
    app->applyTrackerSettings();
    EXPECT_EQ(capture->since(mark), "");

    mark = capture->mark();
    app->tolerance = 0.3f;
    app->iterrations = 0;  // 0 differs from 10: handed over too
    app->applyTrackerSettings();
    EXPECT_EQ(capture->since(mark), "faceTracker_iterrations 0\nfaceTracker_tolerance 0.3\n");
}

TEST_F(ControllerCamera, ExclusionTestRecordsTheEyesOfAStillFaceInItsWindow) {
    app->exclusionDuration = 20;
    app->leftEyeCentre = ofVec2f(100, 100);
    app->rightEyeCentre = ofVec2f(140, 100);
    struct Step {
        double clock;
        float movement;
        size_t points;
    } steps[] = {
        {100.0, 1.0f, 0},    // exactly one pixel counts as moving: the count starts at 100
        {110.0, 0.5f, 0},    // still, but not yet for 20 s
        {120.0, 0.0f, 0},    // exactly 20 s: not more than the duration
        {120.05, 0.9f, 2},   // inside the 0.1 s window: one pair
        {120.09, 0.0f, 4},   // another
        {120.2, 0.0f, 4},    // past the window
        {121.0, 5.0f, 4},    // moving restarts the count
        {141.05, 0.2f, 6},   // a count that runs on into an absence still records
    };
    for (const auto& s : steps) {
        ofSetTestClock(s.clock);
        app->eyeMovement = s.movement;
        app->exclusionTest();
        EXPECT_EQ(app->exclusionPoints.size(), s.points) << "at " << s.clock;
    }
    EXPECT_EQ(app->exclusionPoints[0], ofVec2f(100, 100));
    EXPECT_EQ(app->exclusionPoints[1], ofVec2f(140, 100));

    app->exclusionDuration = 0;  // off
    ofSetTestClock(300);
    app->exclusionTest();
    EXPECT_EQ(app->exclusionStart, 121.0f);
}
