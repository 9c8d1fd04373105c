#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "ofApp.h"
#include "testBuild.h"

// A controller on a small data folder of its own: 43 small portraits and a
// names file, panels built with their defaults for a 1920 x 1080 window, the
// grid set up and rendered once, and the test clock running. Nothing opens a
// camera or loads a model.
class ControllerTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes the portraits and names into dataDir.
    static void writePortraitSet(const std::filesystem::path& dir);
    std::string readFile(const std::string& name) const;
    bool dataFileExists(const std::string& name) const;

    std::filesystem::path dataDir;
    std::unique_ptr<ofApp> app;
};
