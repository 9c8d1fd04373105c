#include <gtest/gtest.h>

#include <regex>

#include "controllerFixture.h"

// The presence timers and the zoom stages, driven update by update with the
// test clock at 60 updates a second.
class ControllerPresence : public ControllerTest {
protected:
    void SetUp() override {
        ControllerTest::SetUp();
        app->setupZoomStages();
        app->lastFoundTime = ofGetElapsedTimef() - app->faceLostDuration;
        testing::internal::CaptureStdout();
    }
    void TearDown() override {
        testing::internal::GetCapturedStdout();
        ControllerTest::TearDown();
    }
    void step(bool found) {
        app->presenceTimers(found);
        app->zoomStages();
        app->easeZoomAndPan();
    }
    // Updates for the given seconds at 60 a second.
    void run(double seconds, bool found) {
        int n = (int)std::lround(seconds * 60);
        for (int i = 0; i < n; i++) {
            ofAdvanceTestClock(1.0 / 60);
            step(found);
        }
    }
    std::string output() { return testing::internal::GetCapturedStdout(); }
    static int count(const std::string& text, const std::string& line) {
        int n = 0;
        for (size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) n++;
        return n;
    }
};

TEST_F(ControllerPresence, FirstUpdateZoomsIntoPortraitZero) {
    ofAdvanceTestClock(0.016);
    step(false);
    EXPECT_EQ(output(), "go to all the way zoomed in; i.e. super big portrait of student\n");
    EXPECT_EQ(app->goToID, 0);
    EXPECT_EQ(app->zoomStage, -1);
    EXPECT_EQ(app->nextZoomStage, 2);
    EXPECT_FLOAT_EQ(app->zoom, 2.43f * 0.01f);
    EXPECT_EQ(app->gridOffset, ofVec3f(325, 520.5f, 0));
    EXPECT_TRUE(app->grid.drawExtra);
    testing::internal::CaptureStdout();
}

TEST_F(ControllerPresence, SavedPresenceStartsInTheMidStage) {
    app->liveFaceFound = true;
    ofAdvanceTestClock(0.016);
    step(false);
    EXPECT_FALSE(app->liveFaceFound);
    EXPECT_EQ(app->stageDuration, 5);
    EXPECT_FLOAT_EQ(app->zoomTarget, app->defaultZoom_mid);
    EXPECT_EQ(app->nextZoomStage, 3);
    EXPECT_EQ(output().find("zoomStage "), std::string::npos);
    testing::internal::CaptureStdout();
}

TEST_F(ControllerPresence, ExactlyHalfTheFoundDurationIsNotYetPresence) {
    run(1, false);  // the last update without a face sets lastLostTime
    float lost = app->lastLostTime;
    ofSetTestClock(lost + 2.5);
    step(true);
    EXPECT_FALSE(app->liveFaceFound);
    ofSetTestClock(lost + 2.515625);
    step(true);
    EXPECT_TRUE(app->liveFaceFound);
    std::string out = output();
    EXPECT_NE(out.find("zoomStage 4\ngo to overview; i.e see all portraits\n"), std::string::npos) << out;
    EXPECT_EQ(app->goToID, 0);
    EXPECT_FALSE(app->grid.drawExtra);
    testing::internal::CaptureStdout();
}

TEST_F(ControllerPresence, OneUpdateWithoutAFaceRestartsThePresenceCount) {
    run(1, false);
    run(2, true);
    step(false);
    run(2, true);
    EXPECT_FALSE(app->liveFaceFound);
    run(0.6, true);
    EXPECT_TRUE(app->liveFaceFound);
}

TEST_F(ControllerPresence, AShortAbsenceKeepsTheViewerPresentALongPauseEndsIt) {
    run(3, true);
    ASSERT_TRUE(app->liveFaceFound);
    run(4.9, false);
    EXPECT_TRUE(app->liveFaceFound);
    run(0.2, true);
    EXPECT_TRUE(app->liveFaceFound);

    // A pause of the loop longer than faceLostDuration: the next update ends
    // absent even with a face in it, and the mid stage runs.
    ofAdvanceTestClock(6);
    step(true);
    EXPECT_FALSE(app->liveFaceFound);
    EXPECT_EQ(app->stageDuration, 5);
    EXPECT_FLOAT_EQ(app->zoomTarget, app->defaultZoom_mid);
}

TEST_F(ControllerPresence, TimeDifferencesAreShownInWholeSeconds) {
    run(1, false);
    float lost = app->lastLostTime;
    ofSetTestClock(lost + 1.25);
    step(true);
    EXPECT_FLOAT_EQ(app->faceFoundTimeDiff, 1);
    ofSetTestClock(app->lastLostTime + 1.5);
    step(true);
    EXPECT_FLOAT_EQ(app->faceFoundTimeDiff, 2);
    EXPECT_FLOAT_EQ(app->faceLostTimeDiff, 0);
}

TEST_F(ControllerPresence, WithNobodyTheProgramLoopsEveryTwentySeconds) {
    run(60.05, false);
    std::string out = output();
    EXPECT_EQ(count(out, "go to all the way zoomed in"), 3) << out;
    EXPECT_EQ(count(out, "go to new student"), 3) << out;
    EXPECT_EQ(count(out, "go to overview"), 0);
    EXPECT_GE(app->goToID, 0);
    EXPECT_LE(app->goToID, 42);
    testing::internal::CaptureStdout();
}

TEST_F(ControllerPresence, TheOverviewSnapsThePanToPortraitZerosCorner) {
    run(1, false);
    run(3, true);
    ASSERT_TRUE(app->liveFaceFound);
    // gridPos follows -(cell corner + half the window / zoom) exactly.
    ofVec3f cell = app->grid.getPortraitPos(0);
    EXPECT_FLOAT_EQ(app->gridPos.x, -cell.x - 960 / app->zoom);
    EXPECT_FLOAT_EQ(app->gridPos.y, -cell.y - 540 / app->zoom);
    // the hold: the stage timer writes -1 in every update after the overview
    run(5, true);
    EXPECT_EQ(app->zoomStage, -1);
    EXPECT_EQ(app->nextZoomStage, -1);
}

TEST_F(ControllerPresence, EqualZoomTargetsMakeTheCloseUpJumpToo) {
    app->defaultZoom_in = app->defaultZoom_out.get();
    app->goToID = 20;
    ofAdvanceTestClock(0.016);
    step(false);
    ofVec3f cell = app->grid.getPortraitPos(20);
    EXPECT_FLOAT_EQ(app->gridPos.x, -cell.x - 325);
    EXPECT_FLOAT_EQ(app->gridPos.y, -cell.y - 520.5f);
}
