#include <gtest/gtest.h>

#include "controllerHarness.h"

// The presence timers and the zoom stages, in the running controller: the
// camera brings a face (or an empty room) in every frame, at 60 frames a
// second unless a test says otherwise.
namespace {

const ofRectangle kBox(100, 200, 100, 100);
const int kNoPortrait = 50;  // the model's label without a portrait

TEST(ControllerPresence, FirstUpdateZoomsIntoPortraitZero) {
    ControllerHarness h;
    h.setup();
    std::size_t mark = h.logMark();
    h.frame();
    EXPECT_NE(h.logSince(mark).find("go to all the way zoomed in; i.e. super big portrait of student\n"),
              std::string::npos);
    ofApp& app = h.app();
    EXPECT_EQ(app.goToID, 0);
    EXPECT_EQ(app.zoomStage, -1);
    EXPECT_EQ(app.nextZoomStage, 2);
    EXPECT_FLOAT_EQ(app.zoom, 2.43f * 0.01f);
    EXPECT_EQ(app.gridOffset, ofVec3f(325, 520.5f, 0));
    EXPECT_TRUE(app.grid.drawExtra);
}

TEST(ControllerPresence, SavedPresenceStartsInTheMidStage) {
    ControllerHarness::Options o;
    o.settings["gui_tracking.xml"] = {{"liveFaceFound", "1"}};
    ControllerHarness h(o);
    h.setup();
    ASSERT_TRUE(h.app().liveFaceFound);
    std::size_t mark = h.logMark();
    h.frame();
    ofApp& app = h.app();
    EXPECT_FALSE(app.liveFaceFound);
    EXPECT_EQ(app.stageDuration, 5);
    EXPECT_FLOAT_EQ(app.zoomTarget, app.defaultZoom_mid);
    EXPECT_EQ(app.nextZoomStage, 3);
    EXPECT_EQ(h.logSince(mark).find("zoomStage "), std::string::npos);
}

TEST(ControllerPresence, OneFrameWithoutAFaceRestartsThePresenceCount) {
    ControllerHarness h;
    h.setup();
    h.emptyFrames(60);
    h.viewerFrames(kNoPortrait, kBox, 120);
    h.emptyFrames(1);
    h.viewerFrames(kNoPortrait, kBox, 120);
    EXPECT_FALSE(h.app().liveFaceFound);
    h.viewerFrames(kNoPortrait, kBox, 36);
    EXPECT_TRUE(h.app().liveFaceFound);
}

TEST(ControllerPresence, APauseOfTheLoopLongerThanTheLostDurationEndsThePresence) {
    ControllerHarness h;
    h.setup();
    h.emptyFrames(60);
    h.viewerFrames(kNoPortrait, kBox, 180);
    ASSERT_TRUE(h.app().liveFaceFound);
    // The next update has a face, yet the time since the last update with
    // one is over faceLostDuration: absent, and the mid stage runs.
    ofAdvanceTestClock(6);
    h.viewerFrames(kNoPortrait, kBox, 1);
    EXPECT_FALSE(h.app().liveFaceFound);
    EXPECT_EQ(h.app().stageDuration, 5);
    EXPECT_FLOAT_EQ(h.app().zoomTarget, h.app().defaultZoom_mid);
}

TEST(ControllerPresence, TimeDifferencesAreShownInWholeSeconds) {
    ControllerHarness h;
    h.setup();
    h.emptyFrames(1, 0.25);
    struct Step {
        double dt;
        float found, lost;
    } steps[] = {
        {1.25, 1, 7},   // a face for 1.25 s; the last one was 6.5 s ago (setup's head start): halves go up
        {0.125, 1, 0},  // 1.375 s
        {0.125, 2, 0},  // 1.5 s
    };
    for (const Step& s : steps) {
        h.viewerFrames(kNoPortrait, kBox, 1, s.dt);
        EXPECT_FLOAT_EQ(h.app().faceFoundTimeDiff, s.found);
        EXPECT_FLOAT_EQ(h.app().faceLostTimeDiff, s.lost);
    }
}

TEST(ControllerPresence, TheOverviewSnapsThePanToPortraitZerosCorner) {
    ControllerHarness h;
    h.setup();
    h.emptyFrames(60);
    h.viewerFrames(kNoPortrait, kBox, 180);
    ASSERT_TRUE(h.app().liveFaceFound);
    ofApp& app = h.app();
    // gridPos follows -(cell corner + half the window / zoom) exactly.
    ofVec3f cell = app.grid.getPortraitPos(0);
    EXPECT_FLOAT_EQ(app.gridPos.x, -cell.x - 960 / app.zoom);
    EXPECT_FLOAT_EQ(app.gridPos.y, -cell.y - 540 / app.zoom);
    // The hold: the stage timer writes -1 in every update after the overview.
    h.viewerFrames(kNoPortrait, kBox, 300);
    EXPECT_EQ(app.zoomStage, -1);
    EXPECT_EQ(app.nextZoomStage, -1);
}

TEST(ControllerPresence, EqualZoomTargetsMakeTheCloseUpJumpToo) {
    ControllerHarness::Options o;
    o.settings["gui_gridMovement.xml"] = {{"defaultZoom_in", "0.2075"}};
    ControllerHarness h(o);
    h.setup();
    h.frame();
    ofVec3f cell = h.app().grid.getPortraitPos(0);
    EXPECT_FLOAT_EQ(h.app().gridPos.x, -cell.x - 325);
    EXPECT_FLOAT_EQ(h.app().gridPos.y, -cell.y - 520.5f);
}

}  // namespace
