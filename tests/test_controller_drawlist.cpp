// The whole screen of one fixed run, record by record: the controller's real
// setup, update and draw through the harness, with every layer shown at some
// frame (intro, big grid under zoom, live portrait, small grid, camera view,
// picked portrait and information text, statistics, panels, markers, the
// rotation warning). The draw lists of the chosen frames are compared with a
// committed text, so that reshaping the drawing code cannot move, recolour,
// drop or reorder anything unnoticed.
//
// After a deliberate change to the screen, write the text anew with
//   QMR_WRITE_DRAWLIST=1 build/tests/controller_tests --gtest_filter='ControllerDrawList.*'
// and read the difference before committing it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "controllerHarness.h"
#include "fixtureFaces.h"
#include "support/testFolders.h"

namespace {

const char* kExpectedFile = QMR_FIXTURES "/controller_drawlist.txt";

const ofRectangle kBox(100, 200, 100, 100);
const int kNoPortrait = fixtureFaces::kPersons;

// Numbers at two decimals, so that another CPU's or compiler's rounding in
// the last bits gives the same text.
std::string num(float v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f", (double)v);
    std::string s = buf;
    if (s == "-0.00") s = "0.00";
    return s;
}

const char* kindName(ofDrawRecord::Kind k) {
    switch (k) {
        case ofDrawRecord::Background: return "background";
        case ofDrawRecord::Image: return "image";
        case ofDrawRecord::Rect: return "rect";
        case ofDrawRecord::Circle: return "circle";
        case ofDrawRecord::Line: return "line";
        case ofDrawRecord::Polyline: return "polyline";
        case ofDrawRecord::BitmapString: return "bitmap";
        case ofDrawRecord::FontText: return "font";
    }
    return "?";
}

// Writes draw lists as text. An image is named by its file (the name
// alone: the data folder differs per run) or, for one made in memory, by the
// order in which the run first showed it; content numbers depend on what
// else the process made before.
class DrawListText {
public:
    void frame(const std::string& title, const std::vector<ofDrawRecord>& records) {
        out_ << "== " << title << " (" << records.size() << " records)\n";
        for (const ofDrawRecord& r : records) line(r);
    }
    std::string text() const { return out_.str(); }

private:
    std::string imageName(const ofDrawRecord& r) {
        if (!r.source.empty()) return std::filesystem::path(r.source).filename().string();
        auto it = memoryImages_.find(r.imageId);
        if (it == memoryImages_.end())
            it = memoryImages_.emplace(r.imageId, "memory#" + std::to_string(memoryImages_.size())).first;
        return it->second;
    }
    void line(const ofDrawRecord& r) {
        out_ << kindName(r.kind);
        if (r.kind == ofDrawRecord::Image)
            out_ << " " << imageName(r) << " " << r.pixelWidth << "x" << r.pixelHeight;
        if (r.kind == ofDrawRecord::BitmapString || r.kind == ofDrawRecord::FontText) out_ << " \"" << r.text << "\"";
        if (r.kind == ofDrawRecord::FontText)
            out_ << " " << std::filesystem::path(r.fontName).filename().string() << "@" << num(r.fontSize);
        if (r.kind != ofDrawRecord::Background)
            out_ << " at " << num(r.x) << "," << num(r.y) << " " << num(r.w) << "x" << num(r.h);
        out_ << " rgba " << (int)r.color.r << "," << (int)r.color.g << "," << (int)r.color.b << "," << (int)r.color.a;
        if (r.kind != ofDrawRecord::Background) {
            out_ << (r.fill ? " fill" : " outline");
            if (r.alphaBlending) out_ << " blend";
            if (r.lineWidth != 1) out_ << " width " << num(r.lineWidth);
        }
        if (!r.points.empty()) {
            out_ << (r.closed ? " closed" : "") << " points";
            for (const ofVec3f& p : r.points) out_ << " " << num(p.x) << "," << num(p.y);
        }
        out_ << "\n";
    }
    std::ostringstream out_;
    std::map<uint64_t, std::string> memoryImages_;
};

std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The first line where the two texts differ, with both versions.
std::string firstDifference(const std::string& expected, const std::string& actual) {
    std::istringstream e(expected), a(actual);
    std::string el, al;
    for (int n = 1;; n++) {
        bool he = (bool)std::getline(e, el), ha = (bool)std::getline(a, al);
        if (!he && !ha) return "";
        if (!he || !ha || el != al)
            return "line " + std::to_string(n) + "\n  expected: " + (he ? el : "<end>") +
                   "\n  drawn:    " + (ha ? al : "<end>");
    }
}

// The fixed run and the draw lists of its chosen frames.
std::string fixedRun() {
    DrawListText text;
    ControllerHarness h;
    h.setup();
    ofApp& app = h.app();

    // The intro, with a face in the camera image.
    h.viewerFrames(kNoPortrait, kBox, 2);
    text.frame("intro with a tracked face", h.drawList());

    // Past the intro, nobody there: the big grid in the zoom stages.
    h.emptyFrames(20, 0.5);
    text.frame("big grid under zoom", h.drawList());

    // A viewer arrives and locks portrait 7, with the operator's layers on.
    h.viewerFrames(kNoPortrait, kBox, 160);
    h.viewerFrames(7, kBox, 101);
    app.showGui = true;
    app.showCamera = true;
    h.viewerFrames(7, kBox, 1);
    text.frame("viewer locked, panels and camera view", h.drawList());

    // The face lost, the viewer still counted present: the outline fades.
    h.emptyFrames(15);
    text.frame("face lost, viewer present", h.drawList());

    // The camera turned from portrait to landscape while the panels show.
    app.camRotateAmt = 0;
    h.redraw();
    text.frame("rotation warning", h.drawList());
    app.camRotateAmt = 1;

    h.exit();
    return text.text();
}

TEST(ControllerDrawList, AFixedRunDrawsTheCommittedScreens) {
    std::string drawn = fixedRun();
    if (std::getenv("QMR_WRITE_DRAWLIST")) {
        std::ofstream(kExpectedFile, std::ios::binary) << drawn;
        GTEST_SKIP() << "wrote " << kExpectedFile;
    }
    std::string expected = readText(kExpectedFile);
    ASSERT_FALSE(expected.empty()) << "missing " << kExpectedFile;
    if (drawn != expected) {
        // Kept for a person to compare, beside the program in the build tree.
        std::filesystem::path actual = besideTestProgram("controller_drawlist.actual.txt");
        std::ofstream(actual, std::ios::binary) << drawn;
        ADD_FAILURE() << firstDifference(expected, drawn) << "\nthe whole draw list: " << actual.string();
    }
}

}  // namespace
