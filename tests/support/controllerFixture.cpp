/*
 * Builds a controller over a temporary data folder without running its own setup: SetUp writes the
 * files, resets the shared test state, points the data path at the folder, then constructs the app
 * and prepares only its panels and grid. TearDown undoes this in reverse, and the remaining
 * methods let a test look at the files left in the folder.
 */
#include "controllerFixture.h"

#include <fstream>
#include <sstream>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>
#include <unistd.h>

#include "ofFrameState.h"

namespace fs = std::filesystem;

void ControllerTest::writePortraitSet(const fs::path& dir) {
    fs::create_directories(dir / "portraits");
    std::ofstream names(dir / "names.txt");
    // The colours stay within a byte up to the last portrait: at i = 42 they are 208 and 74.
    for (int i = 0; i < 43; i++) {
        cv::Mat img(68, 47, CV_8UC3, cv::Scalar(40 + i * 4, 200 - i * 3, 100));
        char name[64];
        std::snprintf(name, sizeof name, "p%02d.png", i);
        cv::imwrite((dir / "portraits" / name).string(), img);
        names << "First" << i << ":Last" << i << "\n";
    }
    const fs::path fonts = "/usr/share/fonts/truetype/liberation";
    // oneImage loads its font under this name, so a system font stands in. copy_file throws when
    // the target exists, so dir must be fresh.
    fs::copy_file(fonts / "LiberationSansNarrow-Regular.ttf", dir / "HELVETICALTSTD-COND.OTF");
    fs::copy_file(fonts / "LiberationSansNarrow-Regular.ttf", dir / "HELVETICALTSTD-COND2.OTF");
    fs::copy_file(fonts / "LiberationSansNarrow-Bold.ttf", dir / "HELVETICALTSTD-BOLDCOND2.OTF");
}

void ControllerTest::SetUp() {
    capture = std::make_unique<OutputCapture>();
    qmrTestBuild = 22;
    dataFolder = std::make_unique<ScopedTempDir>("ctrl");
    dataDir = dataFolder->path();
    writePortraitSet(dataDir);
    ofTesting::resetFrameState();
    ofxBaseGui::resetDefaults();
    ofSetDataPathRoot(dataDir.string());
    ofSetWindowSizeForTesting(1920, 1080);
    ofSetTestClock(100.0);

    app = std::make_unique<ofApp>();
    app->versionNum = "v_22";
    app->grid.gridColumns = 8;
    app->grid.gridRows = 6;
    app->grid.setup(8, 6);
    app->setupPanels();
    app->grid.updateFBO();
    app->camWidth = 640;
    app->camHeight = 480;
}

void ControllerTest::TearDown() {
    // The app goes first, while its data folder and the output capture still exist.
    app.reset();
    ofTesting::resetFrameState();
    ofxBaseGui::resetDefaults();
    dataFolder.reset();
    capture.reset();
}

std::string ControllerTest::readFile(const std::string& name) const {
    // A file that cannot be opened reads as an empty string; dataFileExists tells the two apart.
    std::ifstream in(dataDir / name, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

std::set<std::string> ControllerTest::settingsFiles() const {
    std::set<std::string> out;
    for (const auto& e : fs::directory_iterator(dataDir)) {
        std::string n = e.path().filename().string();
        if (n.rfind("gui_", 0) == 0) out.insert(n);
    }
    return out;
}

bool ControllerTest::dataFileExists(const std::string& name) const { return fs::exists(dataDir / name); }
