// The controller as it runs: its real setup on a small data folder, then
// update and draw frame by frame, fed by a fake camera and the tracker's
// published results, and its real exit. Each test says what the screen (the
// draw list), the progress lines or the files show.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <thread>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include "controllerHarness.h"
#include "fixtureFaces.h"
#include "ofFrameState.h"

namespace {

// With the default rotation (1) the prepared frame is 480 x 640; the face
// fills this box, each pattern pixel a block of 10.
const ofRectangle kBox(100, 200, 100, 100);
// Label 50 is the training folder's label P: the model answers it, but it
// has no portrait, so its votes reach none.
const int kNoPortrait = fixtureFaces::kPersons;

// Set up, then past the 10 s intro with nobody in front of the camera.
void startPastIntro(ControllerHarness& h) {
    h.setup();
    h.frames(21, 0.5);
}

// A viewer whose answers count for no portrait, until the viewer counts as
// present.
void viewerArrives(ControllerHarness& h) {
    h.viewerFrames(kNoPortrait, kBox, 160);
    ASSERT_TRUE(h.app().liveFaceFound);
}

int count(const std::string& text, const std::string& what) {
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) n++;
    return n;
}

bool lockMarkerShown(const ControllerHarness& h) {
    for (const auto& r : h.drawn(ofDrawRecord::Rect))
        if (r.fill && r.x == 15 && r.y == 1075 && r.w == 5 && r.h == 5) return true;
    return false;
}

// ---------------------------------------------------------------------------
// Set-up.

TEST(ControllerLoop, SetupPrintsItsStepsInOrderAndTheIntroShows) {
    ControllerHarness h;
    h.setup();
    const std::string lines[] = {"[notice] versionNum v_22", "imageGrid::setup ", "load gui", "done load gui",
                                 "[notice] list all devices", "[notice] found 1 cameras attached",
                                 "0: Test camerafound a camera that is not a FaceTime camera", "camRotateAmt 1",
                                 "camera in portrait mode with", "dir.numFiles() 2319",
                                 "loaded 2319 faces with model fisher", "t_cut 1\n", "lookUpTable.size 50\n",
                                 "theFaceRecognizer.getUniquePersonCount() 50\n", "resetFaces() ",
                                 "load info text", "29 - e29 - ", "30 -  - "};
    std::string log = h.log();
    std::size_t at = 0;
    for (const std::string& line : lines) {
        std::size_t found = log.find(line, at);
        ASSERT_NE(found, std::string::npos) << "'" << line << "' missing or out of order";
        at = found + line.size();
    }
    EXPECT_EQ(log.find("31 - "), std::string::npos);

    std::size_t mark = h.logMark();
    h.frame();
    EXPECT_NE(h.logSince(mark).find("faceTracker_attempts 1\nfaceTracker_iterrations 10\nfaceTracker_tolerance 0.1\n"),
              std::string::npos);
    EXPECT_NE(h.textRecord("Quillmera"), nullptr);
    EXPECT_NE(h.textRecord("versión v_22"), nullptr);
    EXPECT_EQ(h.imageRecord(h.app().grid.fullImages[0]), nullptr);  // the intro alone
}

// ---------------------------------------------------------------------------
// The frame: each of the harness's frames is the loop's own step.

// The frame number counts the frames; each frame begins with the default
// style and the identity matrix, whatever was left before it; and a slider
// answers the arrow keys only while its panel was drawn in this or the
// previous frame.
TEST(ControllerLoop, FramesAreCountedBegunAfreshAndTheHoverRuleSeesThem) {
    ControllerHarness h;
    h.setup();
    EXPECT_EQ(ofGetFrameNum(), 0u);
    h.frames(3);
    EXPECT_EQ(ofGetFrameNum(), 3u);
    // The intro's camera outline ends its draw unfilled; the next frame's
    // texts are filled again, and a stray translation does not move them.
    const float titleX = h.textRecord("Quillmera")->x;
    ofTranslate(300, 0);
    ofNoFill();
    h.frame();
    ASSERT_NE(h.textRecord("Quillmera"), nullptr);
    EXPECT_TRUE(h.textRecord("Quillmera")->fill);
    EXPECT_EQ(h.textRecord("Quillmera")->x, titleX);

    h.frames(21, 0.5);  // past the intro
    ofApp& app = h.app();
    auto key = [](int k) {
        ofNotifyKeyPressed(k);
        ofNotifyKeyReleased(k);
    };
    key('g');
    ASSERT_TRUE(app.showGui);
    h.frame();
    ofVec3f at = app.gui_tracking.getControl("attempts")->getShape().getCenter();
    ofNotifyMouseMoved(at.x, at.y);
    key(OF_KEY_RIGHT);
    EXPECT_EQ(app.attempts, 2);
    // Hidden after the frame that drew it: the slider still answers; after
    // two frames that did not draw it, no more.
    key('g');
    ASSERT_FALSE(app.showGui);
    key(OF_KEY_RIGHT);
    EXPECT_EQ(app.attempts, 3);
    h.frames(2);
    key(OF_KEY_RIGHT);
    EXPECT_EQ(app.attempts, 3);
    // Shown again, it answers from the first frame that draws it.
    key('g');
    h.frame();
    key(OF_KEY_LEFT);
    EXPECT_EQ(app.attempts, 2);
}

// A result the harness publishes is seen in the update that would see the
// worker's: the first update with a new camera frame after the result is
// there, not one before it and not one later.
TEST(ControllerLoop, APublishedFaceIsSeenInTheUpdateThatSeesTheWorkersResult) {
    ControllerHarness::Options o;
    o.trackerModel = true;
    ControllerHarness h(o);
    h.setup();
    ofApp& app = h.app();
    // The astronaut photo in the prepared frame, where the worker finds her.
    cv::Mat photo = cv::imread(std::string(QMR_FIXTURES) + "/astronaut.png"), rgb;
    ASSERT_FALSE(photo.empty());
    cv::cvtColor(photo, rgb, cv::COLOR_BGR2RGB);
    cv::resize(rgb, rgb, cv::Size(), 0.9, 0.9, cv::INTER_AREA);
    cv::Mat scene(app.camHeight, app.camWidth, CV_8UC3, cv::Scalar(120, 120, 120));
    rgb(cv::Rect(0, 0, std::min(rgb.cols, scene.cols), std::min(rgb.rows, scene.rows)))
        .copyTo(scene(cv::Rect(0, 100, std::min(rgb.cols, scene.cols), std::min(rgb.rows, scene.rows - 100))));
    const cv::Mat picture = h.cameraPicture(scene);
    const cv::Mat emptyRoom = h.cameraPicture(cv::Mat(app.camHeight, app.camWidth, CV_8UC3, cv::Scalar(120, 120, 120)));
    auto seenNow = [&] { return app.tracker.getFound() && app.lastFoundTime == ofGetElapsedTimef(); };
    // Until the worker has finished the pictures handed over so far.
    auto workerDone = [&] {
        for (int i = 0; i < 1000 && app.tracker.getLastTrackedFrame() < app.tracker.getFramesHandedOver(); i++)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return app.tracker.getLastTrackedFrame() == app.tracker.getFramesHandedOver();
    };

    struct Way {
        const char* name;
        std::function<void()> makeResult;  // a face found, not yet published
    } ways[] = {
        {"worker",
         [&] {
             ASSERT_TRUE(workerDone());  // the empty room: no face
             app.tracker.clearResultForTesting();
             h.cameraFrame(picture);
             h.frame();  // publishes the empty room's result, hands the photo over
             EXPECT_FALSE(app.tracker.getFound());
             ASSERT_TRUE(workerDone()) << "the worker never finished";
         }},
        {"published", [&] { h.publishFace(ofRectangle(150, 250, 150, 150)); }},
    };
    for (const Way& way : ways) {
        h.publishNoFace();
        h.cameraFrame(emptyRoom);
        h.frame();
        ASSERT_FALSE(app.tracker.getFound()) << way.name;
        way.makeResult();
        EXPECT_FALSE(app.tracker.getFound()) << way.name;
        h.frame();  // no new camera frame: nothing is published
        EXPECT_FALSE(app.tracker.getFound()) << way.name;
        h.cameraFrame(picture);
        h.frame();
        EXPECT_TRUE(seenNow()) << way.name;
    }
}

TEST(ControllerLoop, ModelsOfUpTo230PersonsAreTakenMoreAreRefused) {
    struct Case {
        int persons;
        bool refused;
    } cases[] = {{230, false}, {231, true}};
    for (const Case& c : cases) {
        ControllerHarness::Options o;
        o.persons = c.persons;
        ControllerHarness h(o);
        std::string failure = h.setupFailure();
        if (c.refused) {
            EXPECT_NE(failure.find("231 persons"), std::string::npos) << failure;
        } else {
            EXPECT_EQ(failure, "");
            EXPECT_NE(h.log().find("lookUpTable.size 230\n"), std::string::npos);
            EXPECT_NE(h.log().find("t_cut 5\n"), std::string::npos);
        }
    }
}

// ---------------------------------------------------------------------------
// Votes and the lock.

TEST(ControllerLoop, TheModelsAnswersPickEveryTenthVoteAndLockAboveAHundred) {
    ControllerHarness h;
    startPastIntro(h);
    viewerArrives(h);
    ofApp& app = h.app();
    struct Step {
        int label, frames;
        int pick;
        bool locked;
        const char* what;
    } steps[] = {
        {7, 9, 0, false, "nine answers keep the start pick"},
        {7, 1, 7, false, "the tenth picks portrait 7"},
        {7, 90, 7, false, "a hundred votes do not lock yet"},
        {7, 1, 7, true, "the 101st locks"},
        {8, 10, 7, true, "while locked nothing is counted or picked"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        h.viewerFrames(s.label, kBox, s.frames);
        EXPECT_EQ(app.currentPersonID, s.pick);
        EXPECT_EQ(app.personLocked, s.locked);
        EXPECT_EQ(lockMarkerShown(h), s.locked);
        // The picked view shows the pick with its names.
        EXPECT_NE(h.imageRecord(app.grid.fullImages[s.pick]), nullptr);
        EXPECT_NE(h.textRecord(" First" + std::to_string(s.pick) + " Last" + std::to_string(s.pick)), nullptr);
    }
    EXPECT_EQ(app.labelHits[8], 0);
    EXPECT_EQ(app.grid.personHits[7], 101);  // the small grid's count
    EXPECT_EQ(app.grid.personHits[8], 0);

    // One camera frame without the face releases the lock; back before the
    // wait, the unchanged votes lock again at once.
    h.emptyFrames(1);
    EXPECT_FALSE(app.personLocked);
    EXPECT_FALSE(lockMarkerShown(h));
    h.viewerFrames(8, kBox, 1);
    EXPECT_TRUE(app.personLocked);
    EXPECT_EQ(app.lockedPerson, 7);

    // Gone for longer than the wait: one reset, which clears every count, so
    // nothing locks on portrait 7 any more and a new pick needs ten answers.
    std::size_t mark = h.logMark();
    h.emptyFrames(120);
    EXPECT_EQ(count(h.logSince(mark), "resetFaces() "), 1);
    EXPECT_FALSE(app.personLocked);
    // Still present: the information text maps the picked distance (about
    // 13) from the reset's range, 10000000 down to -1, to just under 75.
    ASSERT_TRUE(app.liveFaceFound);
    ASSERT_LT(app.currentPersonConf, 100);
    EXPECT_NE(h.textRecord(" 74 e8"), nullptr);
    h.viewerFrames(43, kBox, 9);
    EXPECT_FALSE(app.personLocked);
    EXPECT_EQ(app.currentPersonID, 7);
    EXPECT_EQ(app.grid.personHits[7], 0);
    EXPECT_EQ(app.grid.personHits[0], 9);
    h.viewerFrames(43, kBox, 1);
    EXPECT_EQ(app.currentPersonID, 0);
}

TEST(ControllerLoop, TheLookUpTableAtItsEndsAndWhereItWraps) {
    ControllerHarness h;
    startPastIntro(h);
    struct Case {
        int label, portrait;
    } cases[] = {{42, 42}, {0, 0}, {49, 6}, {43, 0}, {1, 1}, {kNoPortrait, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE("label " + std::to_string(c.label));
        h.viewerFrames(c.label, kBox, 10);
        EXPECT_EQ(h.app().theFaceRecognizer.getPrediction(), c.label);
        EXPECT_EQ(h.app().currentPersonID, c.portrait);
        h.emptyFrames(120);  // the votes are reset before the next case
    }
}

TEST(ControllerLoop, TwoLabelsOfOnePortraitSumButEachPicksByItsOwnCount) {
    ControllerHarness h;
    startPastIntro(h);
    h.viewerFrames(5, kBox, 6);
    h.viewerFrames(48, kBox, 4);
    EXPECT_EQ(h.app().grid.personHits[5], 10);
    EXPECT_EQ(h.app().currentPersonID, 0);
    h.viewerFrames(48, kBox, 6);
    EXPECT_EQ(h.app().currentPersonID, 5);
}

TEST(ControllerLoop, WithTwoPortraitsAboveAHundredTheHigherIsLocked) {
    ControllerHarness h;
    startPastIntro(h);
    h.viewerFrames(3, kBox, 101);
    ASSERT_EQ(h.app().lockedPerson, 3);
    // Each release lets one answer of label 20 count before portrait 3 locks
    // again.
    for (int i = 0; i < 101; i++) {
        h.emptyFrames(1);
        h.viewerFrames(20, kBox, 1);
    }
    EXPECT_EQ(h.app().grid.personHits[20], 101);
    EXPECT_EQ(h.app().lockedPerson, 20);
    h.viewerFrames(20, kBox, 1);
    EXPECT_EQ(h.app().currentPersonID, 20);
    EXPECT_NE(h.imageRecord(h.app().grid.fullImages[20]), nullptr);
}

TEST(ControllerLoop, QMR21ShowsItsVersionAndPrintsNoVersionLine) {
    ControllerHarness::Options o;
    o.build = 21;
    ControllerHarness h(o);
    h.setup();
    h.frame();
    EXPECT_NE(h.textRecord("versión v_21"), nullptr);
    EXPECT_EQ(h.log().find("versionNum"), std::string::npos);
    EXPECT_EQ(h.log().find("list all devices"), std::string::npos);  // one camera: nothing printed
    h.app().language = 1;
    h.redraw();
    EXPECT_NE(h.textRecord("version v_21"), nullptr);
}

// ---------------------------------------------------------------------------
// Presence and the zoom stages.

TEST(ControllerLoop, PresenceSwitchesJustOverItsTwoThresholds) {
    struct Case {
        float foundDuration, lostDuration;
        int framesToPresent, framesToAbsent;  // at 8 frames a second
    } cases[] = {{5, 5, 21, 41}, {2, 1, 9, 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE("found " + std::to_string(c.foundDuration) + " lost " + std::to_string(c.lostDuration));
        ControllerHarness::Options o;
        o.settings["gui_tracking.xml"] = {{"faceFoundDuration", ofToString(c.foundDuration)},
                                          {"faceLostDuration", ofToString(c.lostDuration)}};
        ControllerHarness h(o);
        startPastIntro(h);
        h.emptyFrames(1, 0.125);
        // Exactly half the found duration is not yet presence; one frame more is.
        h.viewerFrames(3, kBox, c.framesToPresent - 1, 0.125);
        EXPECT_FALSE(h.app().liveFaceFound);
        EXPECT_EQ(h.imageRecord(h.app().livePortraitImage), nullptr);
        std::size_t mark = h.logMark();
        h.viewerFrames(3, kBox, 1, 0.125);
        EXPECT_TRUE(h.app().liveFaceFound);
        EXPECT_NE(h.imageRecord(h.app().livePortraitImage), nullptr);
        EXPECT_EQ(h.logSince(mark), "zoomStage 4\ngo to overview; i.e see all portraits\n");
        // Exactly the lost duration without a face keeps the viewer; just over
        // it does not.
        h.emptyFrames(c.framesToAbsent - 1, 0.125);
        EXPECT_TRUE(h.app().liveFaceFound);
        h.emptyFrames(1, 0.125);
        EXPECT_FALSE(h.app().liveFaceFound);
        EXPECT_EQ(h.imageRecord(h.app().livePortraitImage), nullptr);
        EXPECT_NE(h.imageRecord(h.app().grid.fullImages[0]), nullptr);  // the big grid again
    }
}

// The image drawn nearest to the window's centre.
uint64_t imageAtCentre(const ControllerHarness& h) {
    uint64_t id = 0;
    float best = 1e9f;
    for (const auto& r : h.drawn(ofDrawRecord::Image)) {
        float d = std::hypot(r.x + r.w / 2 - 960, r.y + r.h / 2 - 540);
        if (d < best) {
            best = d;
            id = r.imageId;
        }
    }
    return id;
}

TEST(ControllerLoop, StagesInOrderAndANewStudentIsTheOneTheCloseUpShows) {
    // The new students the controller's draws give: the frame's random
    // source starts from one seed in every harness, and the stages draw
    // from it for nothing else.
    ofTesting::resetFrameState();
    const int portraits = 43;
    const int first = (int)ofRandom((float)portraits), second = (int)ofRandom((float)portraits);
    // A student that stayed portrait 0 (the start) or the first would pass.
    ASSERT_NE(first, 0);
    ASSERT_NE(second, first);
    ASSERT_NE(second, 0);

    ControllerHarness h;
    h.setup();
    ASSERT_EQ(h.app().grid.getNumberOfImages(), portraits);
    const auto& images = h.app().grid.fullImages;
    std::vector<std::pair<double, std::string>> lines;
    const double start = 100;
    enum Camera { none, viewer, emptyRoom };
    auto run = [&](double seconds, Camera camera) {
        int n = (int)std::lround(seconds * 60);
        for (int i = 0; i < n; i++) {
            std::size_t mark = h.logMark();
            if (camera == viewer)
                h.viewerFrames(kNoPortrait, kBox, 1);
            else if (camera == emptyRoom)
                h.emptyFrames(1);
            else
                h.frame();
            std::string out = h.logSince(mark);
            for (std::size_t at = 0, end; (end = out.find('\n', at)) != std::string::npos; at = end + 1) {
                std::string line = out.substr(at, end - at);
                if (line.rfind("go to", 0) == 0 || line.rfind("zoomStage", 0) == 0)
                    lines.push_back({ofGetElapsedTimef() - start, line});
            }
        }
    };
    // The view that goes to the new student ends on it, and the close-up
    // after it shows it.
    run(19.9, none);
    EXPECT_EQ(h.app().goToID, first);
    EXPECT_EQ(imageAtCentre(h), images[first].getContentId());
    run(10, none);
    EXPECT_EQ(imageAtCentre(h), images[first].getContentId());
    run(9.1, none);
    const std::string closeUp = "go to all the way zoomed in; i.e. super big portrait of student";
    const std::string newStudent = "go to new student";
    // Each stage lasts its duration and at most one update more.
    struct Expect {
        std::string line;
        double from, to;  // seconds after setup
    } expected[] = {{closeUp, 0, 0.02}, {newStudent, 15, 15.07}, {closeUp, 20, 20.09}, {newStudent, 35, 35.11}};
    ASSERT_EQ(lines.size(), 4u);
    for (std::size_t i = 0; i < 4; i++) {
        EXPECT_EQ(lines[i].second, expected[i].line);
        EXPECT_GT(lines[i].first, expected[i].from) << expected[i].line;
        EXPECT_LE(lines[i].first, expected[i].to) << expected[i].line;
    }
    EXPECT_EQ(h.app().goToID, second);
    EXPECT_EQ(imageAtCentre(h), images[second].getContentId());
    run(4.9, none);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(imageAtCentre(h), images[second].getContentId());

    // A viewer: the overview; gone again: the mid stage on portrait 0, then
    // the loop with a new student.
    lines.clear();
    run(0.5, emptyRoom);
    double arrived = ofGetElapsedTimef() - start;
    run(3, viewer);
    double left = ofGetElapsedTimef() - start;
    run(12, emptyRoom);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].second, "zoomStage 4");
    EXPECT_EQ(lines[1].second, "go to overview; i.e see all portraits");
    EXPECT_NEAR(lines[1].first - arrived, 2.5, 0.02);
    EXPECT_EQ(lines[2].second, newStudent);
    EXPECT_NEAR(lines[2].first - left, 5 + 5, 0.05);  // the absence, then the mid stage
}

// ---------------------------------------------------------------------------
// The screen.

TEST(ControllerLoop, TheBigGridUnderZoomAndPanAndTheSmallGrid) {
    ControllerHarness h;
    startPastIntro(h);
    ofApp& app = h.app();
    struct Case {
        float zoom, panX, panY;
        int portrait;
    } cases[] = {{1, 0, 0, 0}, {0.5f, -1000, -500, 13}, {2.43f, -4000, -2000, 42}, {0.2075f, -650, -841, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE("portrait " + std::to_string(c.portrait));
        app.zoom = c.zoom;
        app.gridPos = ofVec3f(c.panX, c.panY, 0);
        h.redraw();
        // The portrait sits in its cell ((1 + j mod 8) x 650, (1 + j div 8) x
        // 841) at half the margins, and grid point -gridPos is the window centre.
        float gx = (1 + c.portrait % 8) * 650.0f + 91.5f, gy = (1 + c.portrait / 8) * 841.0f + 82.5f;
        const ofDrawRecord* r = h.imageRecord(app.grid.fullImages[c.portrait]);
        ASSERT_NE(r, nullptr);
        bool seen = false;
        for (const auto& d : h.drawn(ofDrawRecord::Image)) {
            if (d.imageId != r->imageId) continue;
            if (std::fabs(d.x - (960 + c.zoom * (gx + c.panX))) < 0.01f &&
                std::fabs(d.y - (540 + c.zoom * (gy + c.panY))) < 0.01f) {
                seen = true;
                EXPECT_NEAR(d.w, 47 * c.zoom, 0.01f);
                EXPECT_NEAR(d.h, 68 * c.zoom, 0.01f);
            }
        }
        EXPECT_TRUE(seen);
    }

    // With a viewer the small grid: eight cells of 240 pixels a row from
    // smallGrid_y, each portrait at half the small margins.
    viewerArrives(h);
    float s = 1920.0f / (650 * 8);
    for (int j : {0, 9, 42}) {
        const ofDrawRecord* r = h.imageRecord(app.grid.smallImages[j]);
        ASSERT_NE(r, nullptr) << j;
        EXPECT_NEAR(r->x, (j % 8) * 650 * s + 183 * s / 2, 0.01f) << j;
        EXPECT_NEAR(r->y, 850 + (j / 8) * 841 * s + 165 * s / 2, 0.01f) << j;
    }
    EXPECT_EQ(h.imageRecord(app.grid.fullImages[20]), nullptr);
}

TEST(ControllerLoop, TheLivePortraitShowsThePickWhileTheCameraViewShowsTheModelsLabel) {
    ControllerHarness h;
    startPastIntro(h);
    viewerArrives(h);
    h.viewerFrames(7, kBox, 10);
    ASSERT_EQ(h.app().currentPersonID, 7);
    h.app().showCamera = true;
    // The same frame: the model answers label 50, the pick stays portrait 7.
    h.viewerFrames(kNoPortrait, kBox, 1);
    std::string confidence = ofToString(h.app().theFaceRecognizer.getConfidence());
    for (const char* text : {"prediccion # 7", "prediction # 50"}) {
        const ofDrawRecord* r = h.textRecord(text);
        EXPECT_NE(r, nullptr) << text;
    }
    EXPECT_NE(h.textRecord("confianza # " + confidence), nullptr);
    EXPECT_NE(h.textRecord("confidence # " + confidence), nullptr);
    // The camera view's label sits above the face box in frame pixels.
    const ofDrawRecord* label = h.textRecord("prediction # 50");
    ASSERT_NE(label, nullptr);
    EXPECT_FLOAT_EQ(label->x, kBox.x);
    EXPECT_FLOAT_EQ(label->y, kBox.y - 70);
    h.app().language = 1;
    h.redraw();
    EXPECT_NE(h.textRecord("prediction # 7"), nullptr);
}

// ---------------------------------------------------------------------------
// The live portrait and the face image.

TEST(ControllerLoop, TheFaceImageAndTheLivePortraitAreCutFromTheTrackedBox) {
    ControllerHarness h;
    startPastIntro(h);
    ofApp& app = h.app();
    // The room green, the face box in four coloured quarters.
    cv::Mat scene(640, 480, CV_8UC3, cv::Scalar(0, 200, 0));
    const cv::Scalar quarters[4] = {{250, 0, 0}, {0, 0, 250}, {250, 250, 0}, {250, 0, 250}};
    for (int q = 0; q < 4; q++)
        scene(cv::Rect((int)kBox.x + (q % 2) * 50, (int)kBox.y + (q / 2) * 50, 50, 50)).setTo(quarters[q]);
    for (int i = 0; i < 200; i++) {
        h.showPrepared(scene);
        h.publishFace(kBox);
        h.frame();
    }
    ASSERT_EQ(app.faceBox, kBox);
    auto px = [](ofImage& img, int x, int y) {
        const ofPixels& p = img.getPixelsRef();
        return cv::Scalar(p.at(x, y, 0), p.at(x, y, 1), p.at(x, y, 2));
    };
    // The face image (10 x 10): a quarter in each corner, nothing of the room.
    EXPECT_EQ(app.faceImage.getWidth(), 10);
    EXPECT_EQ(px(app.faceImage, 0, 0), quarters[0]);
    EXPECT_EQ(px(app.faceImage, 9, 0), quarters[1]);
    EXPECT_EQ(px(app.faceImage, 0, 9), quarters[2]);
    EXPECT_EQ(px(app.faceImage, 9, 9), quarters[3]);
    // The live portrait has eased onto the face box padded by 40: (80, 180,
    // 140, 140) of the frame in 540 x 540 pixels; the room shows round it.
    EXPECT_NEAR(app.livePortraitRect.x, 80, 0.5);
    EXPECT_NEAR(app.livePortraitRect.y, 180, 0.5);
    EXPECT_NEAR(app.livePortraitRect.width, 140, 0.5);
    EXPECT_EQ(app.livePortraitImage.getWidth(), 540);
    EXPECT_EQ(px(app.livePortraitImage, 30, 270), cv::Scalar(0, 200, 0));
    EXPECT_EQ(px(app.livePortraitImage, 150, 150), quarters[0]);
    EXPECT_EQ(px(app.livePortraitImage, 390, 150), quarters[1]);
    EXPECT_EQ(px(app.livePortraitImage, 150, 390), quarters[2]);
    EXPECT_EQ(px(app.livePortraitImage, 390, 390), quarters[3]);

    // The face gone: the portrait keeps its region until the wait has
    // passed, then eases back toward the centred full crop (0, 80, 480, 480).
    h.emptyFrames(60);
    EXPECT_NEAR(app.livePortraitRect.x, 80, 0.5);
    EXPECT_EQ(px(app.livePortraitImage, 270, 270), cv::Scalar(90, 100, 110));  // the live room
    h.emptyFrames(300);
    EXPECT_NEAR(app.livePortraitRect.x, 0, 0.5);
    EXPECT_NEAR(app.livePortraitRect.y, 80, 0.5);
    EXPECT_NEAR(app.livePortraitRect.width, 480, 0.5);
}

// The live portrait eases toward the face at liveZoomOut a frame and back to
// the full crop at liveZoomIn; with the two rates apart, the first step of
// each way shows which rate it took.
TEST(ControllerLoop, TheLivePortraitEasesTowardTheFaceAndBackAtItsOwnRates) {
    ControllerHarness::Options o;
    o.settings["gui_livePortrait.xml"] = {{"liveZoomIn", "0.25"}, {"liveZoomOut", "0.5"}};
    ControllerHarness h(o);
    startPastIntro(h);
    ofApp& app = h.app();
    ASSERT_FLOAT_EQ(app.liveZoomIn, 0.25f);
    ASSERT_FLOAT_EQ(app.liveZoomOut, 0.5f);
    // Toward the face box padded by 40, (80, 180, 140, 140), from the full crop.
    const ofRectangle start = app.livePortraitRect;
    ASSERT_NEAR(start.x, 0, 0.5);
    int frames = 0;
    while (app.livePortraitRect == start && frames++ < 10) h.viewerFrames(kNoPortrait, kBox, 1);
    EXPECT_NEAR((app.livePortraitRect.x - start.x) / (80 - start.x), 0.5, 0.01);
    EXPECT_NEAR((app.livePortraitRect.width - start.width) / (140 - start.width), 0.5, 0.01);
    h.viewerFrames(kNoPortrait, kBox, 60);
    ASSERT_NEAR(app.livePortraitRect.x, 80, 0.5);

    // Back toward the centred full crop (0, 80, 480, 480) once the wait is over.
    const ofRectangle held = app.livePortraitRect;
    frames = 0;
    while (app.livePortraitRect == held && frames++ < 600) h.emptyFrames(1);
    ASSERT_LT(frames, 600);
    EXPECT_NEAR((held.x - app.livePortraitRect.x) / (held.x - 0), 0.25, 0.01);
    EXPECT_NEAR((app.livePortraitRect.width - held.width) / (480 - held.width), 0.25, 0.01);
}

// ---------------------------------------------------------------------------
// The information text.

TEST(ControllerLoop, TheInfoFilesLinesBecomeTheSegmentsInBothLanguages) {
    // Entries "r0", "r1" ...: an r is wider in bold than in regular, so the
    // advance shows which font measured it.
    auto file = [](int lines, bool finalLineEnd) {
        std::string text;
        for (int i = 0; i < lines; i++) text += "r" + std::to_string(i) + (i + 1 < lines || finalLineEnd ? "\n" : "");
        return text;
    };
    struct Case {
        std::string file;
        int language;
        std::vector<std::string> segments;
        std::string lastEntries;
    } cases[] = {
        {file(30, true), 0,
         {"r0", " r1", "  r2", " 0 r3", "r4", " r5", " First0 Last0", "r7", " 4 r8", "  r9", " r10"},
         "29 - r29 - \n30 -  - \n"},
        {file(30, false), 1,
         {"r20", " r21", "  r22", " D r23", "r24", " First0 Last0", "r26", " 4 r27", "  r28", " r29"},
         "29 - r29 - \n30 -  - \n"},
        // 29 lines: the locked segment is the empty entry after the last line.
        {file(29, true), 1,
         {"r20", " r21", "  r22", " D r23", "r24", " First0 Last0", "r26", " 4 r27", "  r28", " "},
         "28 - r28 - \n29 -  - \n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("language " + std::to_string(c.language) + ", " + std::to_string(c.file.size()) + " bytes");
        ControllerHarness::Options o;
        o.infoText = c.file;
        o.settings["gui_infoText.xml"] = {{"language", std::to_string(c.language)}};
        ControllerHarness h(o);
        startPastIntro(h);
        viewerArrives(h);
        h.app().personLocked = true;  // shows the last segment
        h.app().currentPersonConf = 0;
        h.redraw();
        ofApp& app = h.app();
        // Every line was read, the last one too, and one empty entry after it.
        EXPECT_NE(h.log().find(c.lastEntries), std::string::npos) << c.lastEntries;
        std::vector<ofDrawRecord> segments;
        for (const auto& r : h.drawn(ofDrawRecord::FontText))
            if (r.y == 540 || r.y == 550 || r.y == 560) segments.push_back(r);
        ASSERT_EQ(segments.size(), c.segments.size());
        float x = 960;
        // D: the model's last distance.
        const std::string distance = ofToString(app.theFaceRecognizer.getConfidence());
        for (std::size_t i = 0; i < segments.size(); i++) {
            std::string expected = c.segments[i];
            if (expected == " D r23") expected = " " + distance + " r23";
            EXPECT_EQ(segments[i].text, expected) << i;
            if (i > 0 && segments[i].y != segments[i - 1].y) x = 960;
            EXPECT_FLOAT_EQ(segments[i].x, x) << i;
            x = (float)(int)(x + app.infoFontBold.stringWidth(segments[i].text));
        }
    }
}

// ---------------------------------------------------------------------------
// Tracking: the exclusion points of a face that stays still.

TEST(ControllerLoop, AStillFacesEyesAreRecordedInTheWindowAfterTheDurationAndPaintedIn) {
    ControllerHarness h;
    startPastIntro(h);
    ofApp& app = h.app();
    const double dt = 1.0 / 32;  // frame times exact in float
    // The first face moves from (0, 0): the count starts at its frame.
    h.viewerFrames(3, kBox, 1, dt);
    float start = app.exclusionStart;
    ASSERT_FLOAT_EQ(start, ofGetElapsedTimef());
    struct Step {
        double at;  // seconds after the count started
        std::size_t points;
    } steps[] = {{20.0, 0}, {20.03125, 2}, {20.09375, 6}, {20.125, 6}, {30, 6}};
    for (const Step& s : steps) {
        // Half-second frames up to a second before, then 32 a second.
        while (ofGetElapsedTimef() - start < s.at - 1e-6)
            h.viewerFrames(3, kBox, 1, s.at - (ofGetElapsedTimef() - start) > 1 ? 0.5 : dt);
        EXPECT_EQ(app.exclusionPoints.size(), s.points) << "at " << s.at;
    }
    ASSERT_EQ(app.exclusionPoints.size(), 6u);
    ofVec2f left = app.exclusionPoints[0], right = app.exclusionPoints[1];
    EXPECT_EQ(left, app.leftEyeCentre);
    EXPECT_EQ(right, app.rightEyeCentre);
    // White dots at the two eyes in every later frame.
    h.emptyFrames(1);
    const ofPixels& p = app.camImage.getPixelsRef();
    for (ofVec2f e : {left, right})
        for (int c = 0; c < 3; c++) EXPECT_EQ(p.at((int)e.x, (int)e.y, c), 255);
    EXPECT_EQ(p.at((int)left.x + 3, (int)left.y, 0), 90);
}

// ---------------------------------------------------------------------------
// Exit.

TEST(ControllerLoop, ExitSavesTheEightFilesOnlyWhenTheRotationChanged) {
    struct Case {
        std::vector<int> rotations;
        bool saves;
    } cases[] = {{{}, false}, {{3}, true}, {{0}, true}, {{3, 1}, false}};
    const std::set<std::string> allEight{"gui_main.xml",  "gui_livePortrait.xml", "gui_usbCam.xml",
                                         "gui_tracking.xml", "gui_image.xml",     "gui_grid.xml",
                                         "gui_gridMovement.xml", "gui_infoText.xml"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rotations.size());
        ControllerHarness h;
        h.setup();
        h.frames(3);
        for (int r : c.rotations) {
            h.app().camRotateAmt = r;
            h.frames(2);
        }
        h.exit();
        EXPECT_EQ(h.settingsFiles(), c.saves ? allEight : std::set<std::string>{});
        if (c.saves)
            EXPECT_NE(h.readDataFile("gui_tracking.xml").find("<rotate_cam>" + std::to_string(c.rotations.back())),
                      std::string::npos);
    }
}

}  // namespace
