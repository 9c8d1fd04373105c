/*
 * Drives a controller through its real life cycle in a test. The constructor fills a data folder,
 * sets the clock, window, camera list and recording renderer, and only then builds the app; setup
 * or setupFailure attaches it. A test then supplies a camera picture and a tracker result, calls
 * frame to advance the clock and run one step, and reads the draw records or captured output. The
 * training folders and the model are made once per program and shared, while the data folder is
 * the harness's own. exit releases the app but leaves that folder readable until the destructor
 * removes it.
 */
#include "controllerHarness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <mutex>
#include <sstream>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>
#include <unistd.h>

#include "fixtureFaces.h"
#include "ofFrameState.h"
#include "testBuild.h"
#include "testFolders.h"
#include "trackerModelFiles.h"

namespace fs = std::filesystem;

namespace {

// One folder per test program for what every test shares (the training
// folders and the model), removed when the program ends.
const fs::path& sharedDir() {
    // The static's initialiser runs once, even when several threads make the first call.
    static const fs::path dir = [] {
        fs::path d = programTempDir() / "harness";
        fs::create_directories(d);
        return d;
    }();
    return dir;
}

// The switches leave out the portraits or the names file, so a test can start the controller
// without them; the fonts are always written. copy_file throws on an existing target, so dir must
// not hold fonts yet.
void writePortraitSet(const fs::path& dir, bool portraits, bool names) {
    if (portraits) fs::create_directories(dir / "portraits");
    std::ofstream namesFile;
    if (names) namesFile.open(dir / "names.txt");
    for (int i = 0; i < 43; i++) {
        // Each portrait a colour of its own, so a test can tell them apart.
        cv::Mat img(68, 47, CV_8UC3, cv::Scalar(40 + i * 4, 200 - i * 3, 100));
        char name[64];
        std::snprintf(name, sizeof name, "p%02d.png", i);
        if (portraits) cv::imwrite((dir / "portraits" / name).string(), img);
        if (names) namesFile << "First" << i << ":Last" << i << "\n";
    }
    const fs::path fonts = "/usr/share/fonts/truetype/liberation";
    fs::copy_file(fonts / "LiberationSansNarrow-Regular.ttf", dir / "HELVETICALTSTD-COND.OTF");
    fs::copy_file(fonts / "LiberationSansNarrow-Regular.ttf", dir / "HELVETICALTSTD-COND2.OTF");
    fs::copy_file(fonts / "LiberationSansNarrow-Bold.ttf", dir / "HELVETICALTSTD-BOLDCOND2.OTF");
}

}  // namespace

// --- set-up ----------------------------------------------------------------

std::string ControllerHarness::defaultInfoText(int lines) {
    std::string text;
    for (int i = 0; i < lines; i++) text += "e" + std::to_string(i) + "\n";
    return text;
}

fs::path ControllerHarness::trainingFolder(int persons) {
    static std::mutex m;
    std::lock_guard<std::mutex> lock(m);
    fs::path dir = sharedDir() / ("faces_" + std::to_string(persons));
    // The marker is written only after writeFolder returns, so a folder left half written by an
    // exception is written again rather than used. The lock keeps two threads from filling it at
    // once.
    if (!fs::exists(dir / "complete")) {
        fixtureFaces::writeFolder(dir / "files", persons);
        std::ofstream(dir / "complete") << "";
    }
    return dir / "files";
}

fs::path ControllerHarness::fixtureModel() {
    // Trained once per test program, on the folder trainingFolder wrote.
    const fs::path folder = trainingFolder(fixtureFaces::kPersons);
    static std::mutex m;
    std::lock_guard<std::mutex> lock(m);
    const fs::path model = sharedDir() / "model" / fixtureFaces::kModelFile;
    if (!fs::exists(model)) {
        fs::create_directories(model.parent_path());
        // The model is trained into a side file and renamed when complete, so the existence test
        // above never accepts a partly written model.
        const fs::path part = model.string() + ".part";
        fixtureFaces::writeModel(folder, part);
        fs::rename(part, model);
    }
    return model;
}

ControllerHarness::ControllerHarness() : ControllerHarness(Options()) {}

ControllerHarness::ControllerHarness(Options options) : options_(std::move(options)) {
    // There is no current test when a harness is built outside a test body; the folder then gets a
    // fixed name.
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info ? std::string(info->test_suite_name()) + "_" + info->name() : "harness";
    // Parameterised tests have slashes in their names, which would otherwise make nested folders:
    // "A/B_c/0" becomes "A_B_c_0".
    for (char& c : name)
        if (!std::isalnum((unsigned char)c)) c = '_';
    dataDir_ = sharedDir() / name;
    // The link and the copies made next fail on existing targets, so leftovers must go first.
    // remove_all deletes the training link itself and not the shared folder behind it.
    fs::remove_all(dataDir_);
    writeDataFolder(dataDir_, options_);

    // From here on the program's output is the test's to read.
    capture_ = std::make_unique<OutputCapture>();

    // The frames are small; OpenCV's worker pool would only spin beside the
    // other test programs that ctest runs at the same time.
    cv::setNumThreads(1);
    qmrTestBuild = options_.build;
    // A controller built after others in this process starts as the first
    // did (the set-up also turns the panel kit's header colour red for what
    // it builds later).
    ofTesting::resetFrameState();
    ofxBaseGui::resetDefaults();
    ofSetDataPathRoot(dataDir_.string());
    ofSetWindowSizeForTesting(1920, 1080);
    ofSetTestClock(options_.startClock);
    ofVideoDevice camera;
    camera.deviceName = "Test camera";
    camera.hardwareName = ofVideoGrabber::fakeDeviceName;
    camera.bAvailable = true;
    ofVideoGrabber::setDeviceListForTesting({camera});
    recorder_ = ofRecordingRenderer::install();
    // Built last, so that its constructor already finds the data path, clock, camera list and
    // renderer of this test.
    app_ = std::make_shared<ofApp>();
}

void ControllerHarness::writeDataFolder(const fs::path& dir, const Options& options) {
    fs::create_directories(dir);
    // A link spares copying the images for every test. The folder must therefore be treated as
    // read-only, since a change would reach the other tests.
    fs::create_directory_symlink(trainingFolder(options.persons), dir / fixtureFaces::kFolder);
    if (options.model)
        fs::copy_file(fixtureModel(), dir / fixtureFaces::kModelFile);
    if (options.trackerModel) trackertest::writeTrackerModel(dir);
    writePortraitSet(dir, options.portraits, options.names);
    if (options.infoTextFile) std::ofstream(dir / "infoText.txt", std::ios::binary) << options.infoText;
    // Each file's root element is its panel's name, blanks as underscores.
    const std::map<std::string, std::string> roots{
        {"gui_tracking.xml", "tracking"},           {"gui_livePortrait.xml", "live_portrait"},
        {"gui_grid.xml", "grid"},                   {"gui_gridMovement.xml", "gridMovement"},
        {"gui_image.xml", "picked_portrait"},       {"gui_infoText.xml", "info_text"},
        {"gui_main.xml", "QMR_v_" + std::to_string(options.build)}};
    for (const auto& [file, values] : options.settings) {
        std::ofstream out(dir / file);
        // A settings file missing from the table throws here, so a misspelt name stops the test
        // instead of being ignored by the controller.
        const std::string& root = roots.at(file);
        out << "<" << root << ">\n";
        for (const auto& [element, value] : values) out << "\t<" << element << ">" << value << "</" << element << ">\n";
        out << "</" << root << ">\n";
    }
}

ControllerHarness::~ControllerHarness() {
    // An app that was attached must be detached before it is released; one that never was is
    // simply dropped.
    if (attached_ && !exited_) exit();
    app_.reset();
    capture_.reset();
    ofTesting::resetFrameState();
    ofxBaseGui::resetDefaults();
    // The error code form keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    fs::remove_all(dataDir_, ec);
}

void ControllerHarness::attach() {
    // Set before the call, so that an attach that throws halfway, as setupFailure expects, is
    // still detached by exit.
    attached_ = true;
    ofTesting::attachApp(app_);
}

void ControllerHarness::setup() {
    attach();
    // Drops whatever set-up drew, so the first records a test sees come from its own frames.
    recorder_->clearRecords();
}

std::string ControllerHarness::setupFailure() {
    try {
        attach();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

// --- camera ----------------------------------------------------------------

void ControllerHarness::cameraFrame(const cv::Mat& cameraRgb) {
    CV_Assert(cameraRgb.type() == CV_8UC3);
    // setFromPixels takes the rows as one unbroken run. A view into a larger picture has gaps
    // between its rows, so it is cloned into a compact one first.
    cv::Mat m = cameraRgb.isContinuous() ? cameraRgb : cameraRgb.clone();
    ofPixels p;
    p.setFromPixels(m.data, m.cols, m.rows, 3);
    app_->cam.setFrameForTesting(p);
}

cv::Mat ControllerHarness::cameraPicture(const cv::Mat& prepared) const {
    // Undo the preparation: the flips first (each is its own inverse), then
    // the quarter turns the other way.
    cv::Mat m = prepared.clone();
    bool mirror = app_->mirror, flip = app_->flip;
    // mirror swaps top and bottom (code 0), flip swaps left and right (code 1), and both together
    // are code -1.
    if (mirror && flip) cv::flip(m, m, -1);
    else if (mirror) cv::flip(m, m, 0);
    else if (flip) cv::flip(m, m, 1);
    // The remainder of a negative number is negative in C++, so 4 is added and the remainder taken
    // again: -1 becomes 3, and 5 becomes 1.
    switch (((app_->camRotateAmt.get() % 4) + 4) % 4) {
        case 1: cv::rotate(m, m, cv::ROTATE_90_COUNTERCLOCKWISE); break;
        case 2: cv::rotate(m, m, cv::ROTATE_180); break;
        case 3: cv::rotate(m, m, cv::ROTATE_90_CLOCKWISE); break;
        default: break;
    }
    return m;
}

void ControllerHarness::showPrepared(const cv::Mat& prepared) { cameraFrame(cameraPicture(prepared)); }

cv::Mat ControllerHarness::faceScene(int label, const ofRectangle& box, int offset) const {
    cv::Mat scene(app_->camHeight, app_->camWidth, CV_8UC3, cv::Scalar(128, 128, 128));
    cv::Mat face;
    cv::Mat p = fixtureFaces::pattern(label);
    // The offset shifts the brightness and saturates: 250 with an offset of 20 gives 255 and does
    // not wrap round.
    p.convertTo(p, CV_8U, 1, offset);
    // Nearest neighbour repeats the pattern's own grey values and blends no new ones in at the
    // edges.
    cv::resize(p, face, cv::Size((int)box.width, (int)box.height), 0, 0, cv::INTER_NEAREST);
    cv::cvtColor(face, face, cv::COLOR_GRAY2RGB);
    cv::Rect r((int)box.x, (int)box.y, (int)box.width, (int)box.height);
    // A box may reach over the picture's edge, and only the overlap is copied. With x = -20 and
    // width 100 the target is columns 0 to 79 and the source starts at column 20. The box must
    // overlap the picture somewhere.
    r &= cv::Rect(0, 0, scene.cols, scene.rows);
    face(cv::Rect(r.x - (int)box.x, r.y - (int)box.y, r.width, r.height)).copyTo(scene(r));
    return scene;
}

// --- tracker ---------------------------------------------------------------

std::vector<ofVec2f> ControllerHarness::facePoints(const ofRectangle& b) {
    // A face drawn in the box: the jaw from the sides down to the chin,
    // brows, nose, eyes and mouth inside. The bounding box is reached by the
    // first brow point (top left), the jaw's ends (left and right) and the
    // chin (bottom).
    std::vector<ofVec2f> p(66);
    // Maps fractions of the box to picture coordinates: in a box at x = 100 with width 200, 0.5
    // gives 200.
    auto at = [&](float fx, float fy) { return ofVec2f(b.x + fx * b.width, b.y + fy * b.height); };
    for (int i = 0; i <= 16; i++) p[i] = at(i / 16.0f, 0.3f + 0.69f * std::sin(3.14159265f * i / 16));
    // The sine curve reaches only 0.99 of the height at the chin, so these points are set exactly
    // to make the bounding box equal the requested box.
    p[0] = at(0.0f, 0.3f);
    p[8] = at(0.5f, 1.0f);
    p[16] = at(1.0f, 0.3f);
    p[17] = at(0.0f, 0.0f);
    for (int i = 1; i < 5; i++) p[17 + i] = at(0.1f + 0.07f * i, 0.15f);
    for (int i = 0; i < 5; i++) p[22 + i] = at(0.6f + 0.07f * i, 0.15f);
    for (int i = 0; i < 4; i++) p[27 + i] = at(0.5f, 0.3f + 0.08f * i);
    for (int i = 0; i < 5; i++) p[31 + i] = at(0.4f + 0.05f * i, 0.62f);
    const float eye[6][2] = {{0, 0}, {0.05f, -0.03f}, {0.1f, -0.03f}, {0.15f, 0}, {0.1f, 0.03f}, {0.05f, 0.03f}};
    for (int i = 0; i < 6; i++) {
        p[36 + i] = at(0.2f + eye[i][0], 0.35f + eye[i][1]);
        p[42 + i] = at(0.65f + eye[i][0], 0.35f + eye[i][1]);
    }
    for (int i = 0; i < 12; i++) {
        // Starts at the left corner (0.35, 0.8) and, as y grows downwards, passes the top at i =
        // 3, the right corner at i = 6 and the bottom at i = 9.
        float t = i / 12.0f * 6.2831853f;
        p[48 + i] = at(0.5f - 0.15f * std::cos(t), 0.8f - 0.05f * std::sin(t));
    }
    // The inner lips: the upper one runs left to right from 0.42 to 0.58, the lower one back
    // again, which fills the last of the 66 points.
    for (int i = 0; i < 3; i++) p[60 + i] = at(0.42f + 0.08f * i, 0.78f);
    for (int i = 0; i < 3; i++) p[63 + i] = at(0.58f - 0.08f * i, 0.82f);
    return p;
}

void ControllerHarness::publishFace(const ofRectangle& box) { publishPoints(facePoints(box)); }

void ControllerHarness::publishPoints(const std::vector<ofVec2f>& points) {
    ofxFaceTracker::Result r;
    r.found = true;
    r.points = points;
    app_->tracker.setResultForTesting(r);
}

void ControllerHarness::publishNoFace() { app_->tracker.setResultForTesting(ofxFaceTracker::Result()); }

// --- frames ----------------------------------------------------------------

void ControllerHarness::frame(double dt) {
    // The clock moves first, so the update in this frame already sees dt as elapsed.
    ofAdvanceTestClock(dt);
    // The loop's own step: update, the frame begun, draw, the frame counted.
    // The update draws nothing, so the records are the frame's draw.
    recorder_->clearRecords();
    ofTesting::runFrame();
}

// Draws once more with neither an update nor a clock step, so a test can change state and see what
// draw alone makes of it.
void ControllerHarness::redraw() {
    ofEventArgs args;
    recorder_->clearRecords();
    ofGraphicsBeginFrame(ofGetWidth(), ofGetHeight());
    ofEvents().draw.notify(args);
}

void ControllerHarness::frames(int n, double dt) {
    for (int i = 0; i < n; i++) frame(dt);
}

void ControllerHarness::viewerFrames(int label, const ofRectangle& box, int n, double dt, int offset) {
    // Turned back once, with the mirror, flip and rotation in force now; a test that changes them
    // must call this again.
    cv::Mat picture = cameraPicture(faceScene(label, box, offset));
    for (int i = 0; i < n; i++) {
        cameraFrame(picture);
        // Picture and face are supplied before every frame, so that its update finds both for the
        // same box.
        publishFace(box);
        frame(dt);
    }
}

void ControllerHarness::emptyFrames(int n, double dt) {
    cv::Mat picture = cameraPicture(cv::Mat(app_->camHeight, app_->camWidth, CV_8UC3, cv::Scalar(90, 100, 110)));
    for (int i = 0; i < n; i++) {
        cameraFrame(picture);
        publishNoFace();
        frame(dt);
    }
}

// --- draw list and log -----------------------------------------------------

const ofDrawRecord* ControllerHarness::imageRecord(const ofImage& image) const {
    // Returns the first match in draw order, or null when the image was not drawn.
    for (const auto& r : drawList())
        if (r.kind == ofDrawRecord::Image && r.imageId == image.getContentId()) return &r;
    return nullptr;
}

const ofDrawRecord* ControllerHarness::textRecord(const std::string& text) const {
    for (const auto& r : drawList())
        if ((r.kind == ofDrawRecord::FontText || r.kind == ofDrawRecord::BitmapString) && r.text == text) return &r;
    return nullptr;
}

std::vector<std::string> ControllerHarness::fontTexts() const {
    std::vector<std::string> out;
    for (const auto& r : drawn(ofDrawRecord::FontText)) out.push_back(r.text);
    return out;
}

std::string ControllerHarness::log() const { return capture_->text(); }
std::size_t ControllerHarness::logMark() const { return capture_->mark(); }
std::string ControllerHarness::logSince(std::size_t mark) const { return capture_->since(mark); }

// --- the end ---------------------------------------------------------------

void ControllerHarness::exit() {
    if (!attached_ || exited_) return;
    // Set before detaching, so the destructor does not detach a second time if this throws.
    // Afterwards app_ is null, and the camera, tracker and frame helpers that use it must not be
    // called.
    exited_ = true;
    ofTesting::detachApp();
    app_.reset();
}

std::set<std::string> ControllerHarness::settingsFiles() const {
    std::set<std::string> out;
    for (const auto& e : fs::directory_iterator(dataDir_)) {
        std::string n = e.path().filename().string();
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        if (n.rfind("gui_", 0) == 0) out.insert(n);
    }
    return out;
}

std::string ControllerHarness::readDataFile(const std::string& name) const {
    // A missing file gives an empty string, the same as an empty one.
    std::ifstream in(dataDir_ / name, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}
