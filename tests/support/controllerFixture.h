#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "ofApp.h"
#include "outputCapture.h"
#include "testBuild.h"
#include "testFolders.h"

// Lets a test publish a tracker result as if the worker had found a face.
struct TrackerAccess : ofxFaceTrackerThreaded {
    using ofxFaceTracker::published_;
};
inline ofxFaceTracker::Result& publishedResult(ofxFaceTrackerThreaded& t) {
    return t.*(&TrackerAccess::published_);
}

// A controller on a small data folder of its own: 43 small portraits and a
// names file, panels built with their defaults for a 1920 x 1080 window, the
// grid set up and rendered once, and the test clock running. Nothing opens a
// camera or loads a model. It serves the tests of single helpers and of the
// draw composition over a state the test sets; the controller as it runs
// (its real setup, update, draw and exit) is ControllerHarness's.
class ControllerTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes the portraits and names into dataDir.
    static void writePortraitSet(const std::filesystem::path& dir);
    std::string readFile(const std::string& name) const;
    bool dataFileExists(const std::string& name) const;
    // The settings files in the data folder.
    std::set<std::string> settingsFiles() const;

    // Under the temporary folder; removed in the tear-down.
    std::unique_ptr<ScopedTempDir> dataFolder;
    std::filesystem::path dataDir;
    // What the controller prints, for the test to read (shown if it fails).
    std::unique_ptr<OutputCapture> capture;
    std::unique_ptr<ofApp> app;
};
