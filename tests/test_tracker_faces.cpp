// The tracker on a real face photo, in one thread.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>

#include "ofxFaceTracker.h"
#include "test_tracker_support.h"

using trackertest::astronautInFrame;

namespace {

float dist(const ofVec2f& a, const cv::Point2f& b) { return std::hypot(a.x - b.x, a.y - b.y); }

// The mean distance between two sets of the same landmarks, in pixels.
double apart(const std::vector<ofVec2f>& p, const std::vector<ofVec2f>& q) {
    double d = 0;
    for (std::size_t i = 0; i < p.size(); i++) d += std::hypot(p[i].x - q[i].x, p[i].y - q[i].y);
    return d / p.size();
}

class TrackerFaces : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        trackertest::makeDataFolder("faces");
        tracker = new ofxFaceTracker();
        tracker->setup();
    }
    static void TearDownTestSuite() {
        delete tracker;
        tracker = nullptr;
    }
    void SetUp() override {
        ASSERT_TRUE(tracker->isLoaded());
        tracker->reset();
        tracker->setAttempts(1);
        tracker->setIterations(10);
        tracker->setTolerance(0.1f);
        tracker->setHaarMinSize(50);
    }
    static ofxFaceTracker* tracker;
};
ofxFaceTracker* TrackerFaces::tracker = nullptr;

TEST_F(TrackerFaces, FindsThePhotosFaceWithEyeCentresOnTheEyes) {
    ASSERT_TRUE(tracker->update(trackertest::astronautRgb()));
    EXPECT_TRUE(tracker->getFound());
    ASSERT_EQ(tracker->getImagePoints().size(), 66u);
    ofVec2f left = tracker->getImageFeature(ofxFaceTracker::LEFT_EYE).getCentroid2D();
    ofVec2f right = tracker->getImageFeature(ofxFaceTracker::RIGHT_EYE).getCentroid2D();
    EXPECT_LT(dist(left, trackertest::astronautLeftEye()), 4.f) << left.x << "," << left.y;
    EXPECT_LT(dist(right, trackertest::astronautRightEye()), 4.f) << right.x << "," << right.y;
    // The jaw runs from the image's left to its right, below the eyes.
    const auto& p = tracker->getImagePoints();
    EXPECT_LT(p[0].x, p[16].x);
    EXPECT_GT(p[8].y, left.y + 40);
}

TEST_F(TrackerFaces, FindsTheFaceAtOtherSizesAndPlacesInA640x480Frame) {
    struct Case {
        float scale;
        int x, y;
    } cases[] = {{1.0f, 60, -20}, {1.6f, -100, -60}, {0.8f, 300, 50}, {2.2f, -280, -140}};
    for (const Case& c : cases) {
        tracker->reset();
        ASSERT_TRUE(tracker->update(astronautInFrame(c.scale, c.x, c.y))) << "scale " << c.scale;
        ASSERT_EQ(tracker->getImagePoints().size(), 66u);
        cv::Point2f eye = trackertest::astronautLeftEye() * c.scale + cv::Point2f((float)c.x, (float)c.y);
        ofVec2f left = tracker->getImageFeature(ofxFaceTracker::LEFT_EYE).getCentroid2D();
        EXPECT_LT(dist(left, eye), 4.f * c.scale) << "scale " << c.scale;
    }
}

TEST_F(TrackerFaces, FindsNoFaceWhereThereIsNone) {
    cv::Mat black(480, 640, CV_8UC3, cv::Scalar(0, 0, 0));
    cv::Mat grey(480, 640, CV_8UC3, cv::Scalar(128, 128, 128));
    cv::Mat noise(480, 640, CV_8UC3);
    cv::randu(noise, 0, 255);
    for (const cv::Mat* m : {&black, &grey, &noise}) {
        EXPECT_FALSE(tracker->update(*m));
        EXPECT_FALSE(tracker->getFound());
        EXPECT_TRUE(tracker->getImagePoints().empty());
        EXPECT_EQ(tracker->getImageFeature(ofxFaceTracker::LEFT_EYE).size(), 0u);
    }
}

TEST_F(TrackerFaces, FollowsAMovingFaceAndLetsGoWhenItLeaves) {
    // Walk the face across the frame in small and in large steps; it must be
    // found on every frame and its eye must follow.
    int steps[] = {3, 3, 3, 25, 3, 40, 3};
    int x = 40;
    for (int dx : steps) {
        x += dx;
        ASSERT_TRUE(tracker->update(astronautInFrame(1.3f, x, -30))) << "x " << x;
        cv::Point2f eye = trackertest::astronautLeftEye() * 1.3f + cv::Point2f((float)x, -30.f);
        EXPECT_LT(dist(tracker->getImageFeature(ofxFaceTracker::LEFT_EYE).getCentroid2D(), eye), 5.f) << "x " << x;
    }
    // The viewer is gone: the fit must not stay on the empty wall.
    cv::Mat wall(480, 640, CV_8UC3, cv::Scalar(120, 120, 120));
    EXPECT_FALSE(tracker->update(wall));
    EXPECT_FALSE(tracker->update(wall));
}

// Held from the landmarks, the face is followed as closely as when the
// detector looks for it in every frame, a viewer who leaves is let go on the
// first empty frame, and a face that falls below the smallest size looked
// for is dropped.
TEST_F(TrackerFaces, HoldingFromTheLandmarksFollowsLikeTheDetectorAndLetsGo) {
    ofxFaceTracker byDetector;
    byDetector.setup();
    byDetector.setAttempts(1);
    byDetector.setIterations(10);
    byDetector.setTolerance(0.1f);
    byDetector.setHaarMinSize(50);
    byDetector.setHoldByDetector(true);
    int steps[] = {0, 2, 2, -1, 3, 1, -2, 4, 12, 2};
    int x = 60;
    double sum = 0;
    for (int dx : steps) {
        x += dx;
        cv::Mat frame = astronautInFrame(1.3f, x, -30 + dx);
        ASSERT_TRUE(tracker->update(frame)) << "x " << x;
        ASSERT_TRUE(byDetector.update(frame)) << "x " << x;
        sum += apart(tracker->getImagePoints(), byDetector.getImagePoints());
    }
    EXPECT_LT(sum / (sizeof steps / sizeof steps[0]), 2.0);
    cv::Mat wall(480, 640, CV_8UC3, cv::Scalar(120, 120, 120));
    EXPECT_FALSE(tracker->update(wall));
    EXPECT_TRUE(tracker->update(astronautInFrame(1.3f, x, -30)));

    // The face is about 120 pixels of the cascade's box: held at 100, let go
    // at 200.
    tracker->setHaarMinSize(100);
    EXPECT_TRUE(tracker->update(astronautInFrame(1.3f, x, -30)));
    tracker->setHaarMinSize(200);
    EXPECT_FALSE(tracker->update(astronautInFrame(1.3f, x, -30)));
}

// A face held from its landmarks while it walks (5 pixels a frame) and
// jumps (30 pixels): every held frame is confirmed where the fit expects the
// face, and the landmarks keep up with it, as close to a fit made afresh on
// the same frame (found by a search, fitted to convergence) as one frame's
// jitter.
TEST_F(TrackerFaces, AHeldFaceThatWalksAndJumpsIsConfirmedAndFollowedWithoutLag) {
    ofxFaceTracker fresh;
    fresh.setup();
    fresh.setIterations(30);
    fresh.setHaarMinSize(50);
    std::vector<int> steps(12, 5);
    steps.insert(steps.end(), {30, -30, 30, 5, 5, 5});
    int x = 20;
    double worst = 0;
    const ofxFaceTracker::HoldCounts before = tracker->getHoldCounts();
    for (std::size_t i = 0; i < steps.size(); i++) {
        x += steps[i];
        cv::Mat frame = astronautInFrame(1.3f, x, -30 + (int)(i % 3));
        ASSERT_TRUE(tracker->update(frame)) << "frame " << i;
        fresh.reset();
        ASSERT_TRUE(fresh.update(frame));
        worst = std::max(worst, apart(tracker->getImagePoints(), fresh.getImagePoints()));
    }
    EXPECT_EQ(tracker->getHoldCounts().held - before.held, (long)steps.size() - 1);
    EXPECT_EQ(tracker->getHoldCounts().unconfirmed - before.unconfirmed, 0);
    EXPECT_LT(worst, 1.5);
}

// The viewer talking: in every second frame the mouth opens a little, the
// lips a quarter of the way to dark (placed from a fit of that frame made
// afresh). That lowers the face's likeness to its picture to about 0.95.
std::vector<cv::Mat> talking(std::vector<cv::Mat> frames) {
    ofxFaceTracker finder;
    finder.setup();
    finder.setIterations(30);
    for (std::size_t i = 1; i < frames.size(); i += 2) {
        finder.reset();
        EXPECT_TRUE(finder.update(frames[i])) << "frame " << i;
        if (!finder.getFound()) continue;
        std::vector<cv::Point> mouth;
        for (int k : ofxFaceTracker::getFeatureIndices(ofxFaceTracker::OUTER_MOUTH))
            mouth.emplace_back(cvRound(finder.getImagePoint(k).x), cvRound(finder.getImagePoint(k).y));
        frames[i] = frames[i].clone();
        cv::Mat dark = frames[i].clone();
        cv::fillPoly(dark, std::vector<std::vector<cv::Point>>{mouth}, cv::Scalar(60, 25, 25));
        cv::addWeighted(dark, 0.25, frames[i], 0.75, 0, frames[i]);
    }
    return frames;
}

// The astronaut walking towards the camera and tilting the head: 4 px to
// the right, 2 % larger and 1.5 degrees further turned in each frame.
std::vector<cv::Mat> walkingCloserAndTilting(int n) {
    std::vector<cv::Mat> frames;
    for (int i = 0; i < n; i++) {
        cv::Mat frame = astronautInFrame(1.3f, 40 + 4 * i, -30), turned;
        const cv::Point2f face(60 + 4 * i + 292.f, 140.f);
        cv::warpAffine(frame, turned, cv::getRotationMatrix2D(face, 1.5 * i, 1 + 0.02 * i), frame.size(),
                       cv::INTER_LINEAR, cv::BORDER_CONSTANT, cv::Scalar(120, 120, 120));
        frames.push_back(turned);
    }
    return frames;
}

// Held from the landmarks, a face whose picture has only moved (in place,
// size and turn) keeps its landmarks, moved with it, without a fit, once
// the detector has seen it again after the search; a face that changed
// (the viewer talking) is fitted again. Either way the
// landmarks stay where a fit made afresh on the same frame puts them.
TEST_F(TrackerFaces, AFaceThatOnlyMovesKeepsItsLandmarksMovedWithItAndAChangedOneIsFittedAgain) {
    const std::vector<cv::Mat> moving = walkingCloserAndTilting(10);
    struct Row {
        const char* what;
        std::vector<cv::Mat> frames;
        long fewestMoved, mostMoved;
    } rows[] = {
        // The first held frame after the search is confirmed by the
        // detector; from then on the face's own picture confirms it.
        {"walking closer, tilting", moving, 8, 8},
        {"the same, talking", talking(moving), 0, 2},
    };
    ofxFaceTracker fresh;
    fresh.setup();
    fresh.setIterations(30);
    for (const Row& row : rows) {
        tracker->reset();
        const ofxFaceTracker::HoldCounts before = tracker->getHoldCounts();
        double worst = 0;
        for (std::size_t i = 0; i < row.frames.size(); i++) {
            ASSERT_TRUE(tracker->update(row.frames[i])) << row.what << ", frame " << i;
            fresh.reset();
            ASSERT_TRUE(fresh.update(row.frames[i]));
            worst = std::max(worst, apart(tracker->getImagePoints(), fresh.getImagePoints()));
        }
        const ofxFaceTracker::HoldCounts after = tracker->getHoldCounts();
        EXPECT_EQ(after.held - before.held, (long)row.frames.size() - 1) << row.what;
        EXPECT_GE(after.moved - before.moved, row.fewestMoved) << row.what;
        EXPECT_LE(after.moved - before.moved, row.mostMoved) << row.what;
        EXPECT_LT(worst, 1.2) << row.what;
    }
}

// Each setting of the tracking panel changes what the tracker does, seen
// through its own update on face frames: the same frames go to a tracker
// with the panel's defaults and to one with that one setting changed.
TEST_F(TrackerFaces, EachTrackingPanelSettingChangesWhatTheTrackerDoes) {
    cv::Mat face = astronautInFrame(1.3f, 60, -30);
    // A small, soft face (out of focus): the plain detector pass misses it,
    // the finer scale over a larger copy finds it.
    cv::Mat soft;
    cv::GaussianBlur(astronautInFrame(0.65f, 200, 100), soft, cv::Size(0, 0), 2.5);
    // A viewer standing still, talking: the face changes in every frame.
    const std::vector<cv::Mat> still = talking(std::vector<cv::Mat>(8, face));
    // The viewer stepping closer, talking: the face 6 % larger in each
    // frame, about the same place.
    std::vector<cv::Mat> closer;
    for (int i = 0; i < 6; i++) {
        float s = 1.3f + 0.06f * i;
        closer.push_back(astronautInFrame(s, 60 - (int)((s - 1.3f) * 220), -30 - (int)((s - 1.3f) * 100)));
    }
    const std::vector<cv::Mat> closerTalking = talking(closer);
    struct Outcome {
        bool found = false;
        std::vector<ofVec2f> points;
        long unconfirmed = 0, passes = 0, cycles = 0;
    };
    auto run = [](ofxFaceTracker& t, const std::vector<cv::Mat>& frames) {
        Outcome o;
        for (const cv::Mat& f : frames) o.found = t.update(f);
        o.points = t.getImagePoints();
        o.unconfirmed = t.getHoldCounts().unconfirmed;
        o.passes = t.getHoldCounts().passes;
        o.cycles = (long)frames.size();
        return o;
    };
    auto outcomesApart = [](const Outcome& a, const Outcome& b) {
        if (a.points.size() != b.points.size() || a.points.empty()) return -1.0;
        return apart(a.points, b.points);
    };
    struct Row {
        const char* setting;
        std::function<void(ofxFaceTracker&)> change;
        std::vector<cv::Mat> frames;
        const char* differs;
        std::function<bool(const Outcome& byDefault, const Outcome& changed)> check;
    } rows[] = {
        {"attempts 1 -> 3", [](ofxFaceTracker& t) { t.setAttempts(3); }, {soft},
         "a small face out of focus is found only by the third, finer attempt",
         [](const Outcome& a, const Outcome& b) { return !a.found && b.found; }},
        {"iterations 10 -> 1", [](ofxFaceTracker& t) { t.setIterations(1); }, closerTalking,
         "one landmark pass in each frame, where a face just found and one that changed get more by default",
         [&](const Outcome& a, const Outcome& b) {
             return a.found && b.found && b.passes == b.cycles && a.passes > b.cycles && outcomesApart(a, b) > 0.1;
         }},
        {"tolerance 0.1 -> 0", [](ofxFaceTracker& t) { t.setTolerance(0); }, still,
         "a held face that changes is no longer confirmed where its moved landmarks put it",
         [](const Outcome& a, const Outcome& b) { return a.found && b.found && a.unconfirmed == 0 && b.unconfirmed >= 4; }},
        {"haarMinSize 50 -> 200", [](ofxFaceTracker& t) { t.setHaarMinSize(200); }, {face},
         "a face of about 120 pixels is below the smallest size looked for",
         [](const Outcome& a, const Outcome& b) { return a.found && !b.found; }},
    };
    for (const Row& row : rows) {
        ofxFaceTracker byDefault, changed;
        for (ofxFaceTracker* t : {&byDefault, &changed}) {
            t->setup();
            t->setAttempts(1);
            t->setIterations(10);
            t->setTolerance(0.1f);
            t->setHaarMinSize(50);
        }
        row.change(changed);
        Outcome a = run(byDefault, row.frames), b = run(changed, row.frames);
        EXPECT_TRUE(row.check(a, b)) << row.setting << ": expected " << row.differs << "; by default found " << a.found
                                     << " unconfirmed " << a.unconfirmed << " passes " << a.passes << ", changed found "
                                     << b.found << " unconfirmed " << b.unconfirmed << " passes " << b.passes
                                     << ", landmarks " << outcomesApart(a, b) << " px apart";
    }
}

TEST_F(TrackerFaces, FeatureOutlinesHoldTheirLandmarksInOrder) {
    ASSERT_TRUE(tracker->update(trackertest::astronautRgb()));
    const auto& p = tracker->getImagePoints();
    auto seq = [](int a, int b) {
        std::vector<int> v;
        for (int i = a; i <= b; i++) v.push_back(i);
        return v;
    };
    struct Case {
        ofxFaceTracker::Feature feature;
        int number;
        std::vector<int> landmarks;
        bool closed;
    } cases[] = {
        {ofxFaceTracker::LEFT_EYE, 2, seq(36, 41), true},
        {ofxFaceTracker::RIGHT_EYE, 3, seq(42, 47), true},
        {ofxFaceTracker::LEFT_EYEBROW, 0, seq(17, 21), false},
        {ofxFaceTracker::RIGHT_EYEBROW, 1, seq(22, 26), false},
        {ofxFaceTracker::NOSE_BRIDGE, 9, seq(27, 30), false},
        {ofxFaceTracker::NOSE_BASE, 10, seq(31, 35), false},
        {ofxFaceTracker::INNER_MOUTH, 8, {48, 60, 61, 62, 54, 63, 64, 65}, true},
        {ofxFaceTracker::OUTER_MOUTH, 7, seq(48, 59), true},
        {ofxFaceTracker::JAW, 6, seq(0, 16), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ((int)c.feature, c.number);
        ofPolyline line = tracker->getImageFeature((ofxFaceTracker::Feature)c.number);
        EXPECT_EQ(line.isClosed(), c.closed) << "feature " << c.number;
        ASSERT_EQ(line.size(), c.landmarks.size()) << "feature " << c.number;
        for (std::size_t i = 0; i < c.landmarks.size(); i++) {
            EXPECT_EQ(line[i].x, p[c.landmarks[i]].x);
            EXPECT_EQ(line[i].y, p[c.landmarks[i]].y);
        }
    }
}

// Of the 68 landmarks the two inner mouth corners are left out, and the
// rest keep their places: on the photo the outer lower lip (55 to 59) lies
// below the mouth corners 48 and 54, and every one of the six inner-lip
// points lies well inside the mouth, where a kept inner corner would not.
TEST_F(TrackerFaces, TheTwoPointsLeftOutAreTheInnerMouthCorners) {
    ASSERT_TRUE(tracker->update(trackertest::astronautRgb()));
    const auto& p = tracker->getImagePoints();
    ASSERT_EQ(p.size(), 66u);
    const float left = p[48].x, right = p[54].x, width = right - left;
    const float cornerY = (p[48].y + p[54].y) / 2;
    ASSERT_GT(width, 20);
    for (int i = 55; i <= 59; i++) EXPECT_GT(p[i].y, cornerY + 0.15f * width) << "outer lower lip " << i;
    for (int i = 60; i < 66; i++) {
        EXPECT_GT(p[i].x, left + 0.2f * width) << "inner lip " << i;
        EXPECT_LT(p[i].x, right - 0.2f * width) << "inner lip " << i;
    }
    // The upper inner lip runs left to right, the lower one back.
    EXPECT_LT(p[60].x, p[62].x);
    EXPECT_GT(p[63].x, p[65].x);
    EXPECT_LT(p[61].y, p[64].y);
}

TEST(TrackerPoints, SixtyEightPointsBecomeSixtySixWithoutTheInnerMouthCorners) {
    EXPECT_EQ(ofxFaceTracker::indexFrom68(0), 0);
    EXPECT_EQ(ofxFaceTracker::indexFrom68(59), 59);
    EXPECT_EQ(ofxFaceTracker::indexFrom68(60), -1);
    EXPECT_EQ(ofxFaceTracker::indexFrom68(61), 60);
    EXPECT_EQ(ofxFaceTracker::indexFrom68(63), 62);
    EXPECT_EQ(ofxFaceTracker::indexFrom68(64), -1);
    EXPECT_EQ(ofxFaceTracker::indexFrom68(65), 63);
    EXPECT_EQ(ofxFaceTracker::indexFrom68(67), 65);
    EXPECT_EQ(ofxFaceTracker::indexFrom68(68), -1);
}

// Each model file missing or broken: the error names the file, and the
// tracker finds no face (also on the face photo).
TEST(TrackerModelFiles, AMissingOrBrokenFileIsReportedAndNoFaceIsFound) {
    struct Case {
        const char* name;
        bool model, tri, con;
        const char* overwrite;  // file to replace with junk, or null
        const char* expected;
    } cases[] = {
        {"nomodel", false, true, true, nullptr, "model/face2.tracker"},
        {"notri", true, false, true, nullptr, "model/face.tri"},
        {"nocon", true, true, false, nullptr, "model/face.con"},
        {"badtri", true, true, true, "model/face.tri", "model/face.tri"},
        {"badmodel", false, true, true, "model/face2.tracker", "model/face2.tracker"},
    };
    for (const Case& c : cases) {
        std::string dir = trackertest::makeDataFolder(c.name, c.model, c.tri, c.con);
        if (c.overwrite) {
            std::filesystem::remove(dir + "/" + c.overwrite);
            std::ofstream(dir + "/" + c.overwrite) << "1 2 x\nnot a model\n";
        }
        ofxFaceTracker t;
        ::testing::internal::CaptureStderr();
        t.setup();
        std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find(c.expected), std::string::npos) << c.name << ": " << err;
        EXPECT_FALSE(t.isLoaded()) << c.name;
        EXPECT_FALSE(t.update(trackertest::astronautRgb())) << c.name;
        EXPECT_TRUE(t.getImagePoints().empty());
        t.draw(false);  // nothing to draw, and no crash
    }
}

}  // namespace
