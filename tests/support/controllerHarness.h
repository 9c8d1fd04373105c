#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <opencv2/core.hpp>

#include "ofApp.h"
#include "ofRecordingRenderer.h"
#include "outputCapture.h"

// The installation's controller as it runs: the real ofApp::setup on a small
// data folder of its own, then frame by frame through the loop's own
// per-frame step (update, draw, the frame counted) on the test clock with
// the recording renderer, a fake camera the test hands pictures
// to, tracker results published as the worker publishes them, and the real
// exit at the end. What the program prints (standard output, standard error
// and the logger) goes to a capture the test reads; it is shown only when
// the test fails.
//
//   ControllerHarness h;                      // data folder written, nothing run
//   h.setup();                                // ofApp::setup through the frame
//   h.viewerFrame(h.faceScene(7, box), box);  // camera frame + face + update + draw
//   h.frames(60);                             // a second of frames, no camera frame
//   h.drawList(), h.log(), h.exit();
class ControllerHarness {
public:
    struct Options {
        int build = 22;
        // Persons of the training folder (the model is trained on 50).
        int persons = 50;
        bool model = true;
        // The face tracker's model (Debian's landmark model and the
        // committed tables), for a test of the real worker; without it the
        // tracker finds no face and only published results count.
        bool trackerModel = false;
        bool portraits = true;
        bool names = true;
        // The text of "infoText.txt"; no file when infoTextFile is false.
        std::string infoText = defaultInfoText();
        bool infoTextFile = true;
        // Panel values saved before the start: file -> (element -> value),
        // for example {"gui_tracking.xml", {{"rotate_cam", "0"}}}.
        std::map<std::string, std::map<std::string, std::string>> settings;
        // Seconds on the test clock when setup runs.
        double startClock = 100.0;
    };
    // Lines "e0" to "e<lines - 1>", each ended by a line feed: by default
    // every entry the two languages show.
    static std::string defaultInfoText(int lines = 30);

    ControllerHarness();
    explicit ControllerHarness(Options options);
    ~ControllerHarness();
    ControllerHarness(const ControllerHarness&) = delete;
    ControllerHarness& operator=(const ControllerHarness&) = delete;

    // Draws the frame again without an update, as a frame begins, and
    // counts no frame (after a test has set a value that the update would
    // move on).
    void redraw();

    // ofApp::setup as the frame calls it. setupFailure() instead returns the
    // message of the error that ends a start-up (empty when it succeeds).
    void setup();
    std::string setupFailure();
    ofApp& app() { return *app_; }

    // --- the camera -----------------------------------------------------
    // Hands the camera a picture (640 x 480 RGB, as the camera sees it).
    void cameraFrame(const cv::Mat& cameraRgb);
    // Hands the camera the picture that, turned and flipped by the panel's
    // current "rotate cam", "mirror" and "flip", becomes this prepared frame
    // (camWidth x camHeight RGB).
    void showPrepared(const cv::Mat& preparedRgb);
    // The camera's picture of that prepared frame.
    cv::Mat cameraPicture(const cv::Mat& preparedRgb) const;
    // A prepared frame (camWidth x camHeight) of mid grey with face label
    // `label`'s pattern filling the box, each pattern pixel a block of
    // box.width / 10 pixels, brightened by `offset`.
    cv::Mat faceScene(int label, const ofRectangle& box, int offset = 0) const;

    // --- the tracker ----------------------------------------------------
    // From the next update with a camera frame, the tracker publishes a face
    // whose 66 landmarks span the box (corner to corner), or these points.
    void publishFace(const ofRectangle& box);
    void publishPoints(const std::vector<ofVec2f>& points);
    void publishNoFace();
    // 66 landmarks whose bounding box is the square box (x, y whole).
    static std::vector<ofVec2f> facePoints(const ofRectangle& box);

    // --- frames ---------------------------------------------------------
    // One frame: the clock moves on by dt, then the frame's own per-frame
    // step as the running program takes it (ofTesting::runFrame: update,
    // the frame begun, draw, the frame number counted).
    void frame(double dt = 1.0 / 60);
    void frames(int n, double dt = 1.0 / 60);
    // A camera frame showing label's face in the box, the tracker's face
    // over it, and one frame; n times.
    void viewerFrames(int label, const ofRectangle& box, int n = 1, double dt = 1.0 / 60, int offset = 0);
    // A camera frame of an empty room, no face, and one frame; n times.
    void emptyFrames(int n = 1, double dt = 1.0 / 60);

    // --- what the last draw showed -----------------------------------------
    const std::vector<ofDrawRecord>& drawList() const { return recorder_->records(); }
    std::vector<ofDrawRecord> drawn(ofDrawRecord::Kind kind) const { return recorder_->ofKind(kind); }
    // The first record of the image (any copy of it), or null.
    const ofDrawRecord* imageRecord(const ofImage& image) const;
    const ofDrawRecord* textRecord(const std::string& text) const;
    std::vector<std::string> fontTexts() const;

    // --- what the program printed -------------------------------------------
    std::string log() const;
    // What was printed since the mark (a value of logMark()).
    std::string logSince(std::size_t mark) const;
    std::size_t logMark() const;

    // --- the end ------------------------------------------------------------
    // ofApp::exit and the controller's destruction, as the frame ends a run.
    void exit();
    bool exited() const { return exited_; }

    // The data folder and the settings files in it.
    const std::filesystem::path& dataDir() const { return dataDir_; }
    std::set<std::string> settingsFiles() const;
    std::string readDataFile(const std::string& name) const;

    // The training folder of that many persons, written once per test
    // program.
    static std::filesystem::path trainingFolder(int persons);
    // The recognition model the data folders get: trained once per test
    // program on the 50-person training folder (fixtureFaces::writeModel).
    static std::filesystem::path fixtureModel();
    // Writes a data folder as the options say (the harness's own, or one
    // beside a built program).
    static void writeDataFolder(const std::filesystem::path& dir, const Options& options);

private:
    void attach();

    Options options_;
    std::filesystem::path dataDir_;
    std::shared_ptr<ofApp> app_;
    std::shared_ptr<ofRecordingRenderer> recorder_;
    std::unique_ptr<OutputCapture> capture_;
    bool attached_ = false;
    bool exited_ = false;
};
