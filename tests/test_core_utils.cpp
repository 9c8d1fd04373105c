#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>

#include "ofDirectory.h"
#include "ofMath.h"
#include "ofThread.h"
#include "ofTime.h"
#include "ofUtils.h"

namespace fs = std::filesystem;

TEST(CoreStrings, ToStringWritesAsAStreamDoes) {
    EXPECT_EQ(ofToString(5), "5");
    EXPECT_EQ(ofToString(-500), "-500");
    EXPECT_EQ(ofToString(0.5), "0.5");
    EXPECT_EQ(ofToString(1234.5678), "1234.57");
    EXPECT_EQ(ofToString(1234567.0), "1.23457e+06");
    EXPECT_EQ(ofToString(0.00001f), "1e-05");
    EXPECT_EQ(ofToString(20.0f), "20");
}

TEST(CoreStrings, SplitKeepsEmptyPiecesAndDoesNotTrim) {
    struct Case {
        std::string in;
        std::vector<std::string> out;
    } cases[] = {
        {"Ana:Pérez", {"Ana", "Pérez"}},
        {"a:b:c", {"a", "b", "c"}},
        {":", {"", ""}},
        {"noColon", {"noColon"}},
        {" ", {" "}},
        {"x:y\r", {"x", "y\r"}},
        {"", {""}},
    };
    for (const auto& c : cases) EXPECT_EQ(ofSplitString(c.in, ":"), c.out) << c.in;
    EXPECT_EQ(ofSplitString("FaceTime HD  Camera", " ", false, false),
              (std::vector<std::string>{"FaceTime", "HD", "", "Camera"}));
    EXPECT_EQ(ofSplitString(" a : b ", ":", true, true), (std::vector<std::string>{"a", "b"}));
}

TEST(CoreStrings, StringInStringIsCaseSensitive) {
    EXPECT_TRUE(ofIsStringInString("USB FaceTime Adapter", "FaceTime"));
    EXPECT_FALSE(ofIsStringInString("facetime", "FaceTime"));
}

TEST(CoreMath, MapClampLerpNormalize) {
    EXPECT_FLOAT_EQ(ofMap(50, 0, 100, 100, 255), 177.5f);
    EXPECT_FLOAT_EQ(ofMap(0.5f, 0, 10, 60, 0), 57.0f);
    EXPECT_FLOAT_EQ(ofMap(3, 1, 1, 255, 0), 255.0f);  // empty range gives outMin
    EXPECT_FLOAT_EQ(ofMap(250, 0, 100, 100, 255, true), 255.0f);
    EXPECT_FLOAT_EQ(ofClamp(1.5f, 0, 1), 1.0f);
    EXPECT_FLOAT_EQ(ofClamp(-0.2f, 0, 1), 0.0f);
    EXPECT_FLOAT_EQ(ofLerp(0, 480, 0.1f), 48.0f);
    EXPECT_FLOAT_EQ(ofNormalize(500, 0, 2000), 0.25f);
    EXPECT_FLOAT_EQ(ofNormalize(20000000, 10000000, -1), 0.0f);  // below the range clamps to 0
    EXPECT_FLOAT_EQ(ofNormalize(0, 0, 0), 0.0f);  // not a number counts as 0
}

TEST(CoreMath, RandomStaysStrictlyBelowItsBound) {
    ofSeedRandom(7);
    for (int i = 0; i < 200000; i++) {
        float v = ofRandom(43.0f);
        ASSERT_GE(v, 0.0f);
        ASSERT_LT(v, 43.0f);
        ASSERT_LT((int)v, 43);
    }
}

TEST(CoreTime, TestClockDrivesElapsedTime) {
    ofSetTestClock(12.25);
    EXPECT_FLOAT_EQ(ofGetElapsedTimef(), 12.25f);
    EXPECT_EQ(ofGetElapsedTimeMillis(), 12250u);
    ofAdvanceTestClock(0.5);
    EXPECT_FLOAT_EQ(ofGetElapsedTimef(), 12.75f);
    ofClearTestClock();
    EXPECT_LT(ofGetElapsedTimef(), 3600.0f);
}

class CoreDirectory : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("qmr_dir_" + std::to_string(::getpid()));
        fs::create_directories(root / "set" / "sub");
        for (const char* n : {"b.tiff", "a.TIFF", "c.tif", ".hidden.tiff", "d.png"})
            std::ofstream(root / "set" / n) << "x";
        ofSetDataPathRoot(root.string());
    }
    void TearDown() override { fs::remove_all(root); }
    fs::path root;
};

TEST_F(CoreDirectory, ExtensionFilterIsCaseBlindAndHiddenEntriesAreSkipped) {
    ofDirectory dir(ofToDataPath("set", false));
    dir.allowExt("tiff");
    EXPECT_EQ(dir.listDir(), 2);
    EXPECT_EQ(dir.getName(0), "a.TIFF");
    EXPECT_EQ(dir.getName(1), "b.tiff");
    EXPECT_EQ(dir.getPath(1), root.string() + "/set/b.tiff");
    EXPECT_THROW(dir.getName(2), std::out_of_range);
}

TEST_F(CoreDirectory, WithoutFilterFoldersCountAndTheListingIsSorted) {
    ofDirectory dir("set");
    ASSERT_EQ(dir.listDir(), 5);
    EXPECT_EQ(dir.getName(0), "a.TIFF");
    EXPECT_EQ(dir.getName(4), "sub");
    EXPECT_TRUE(dir.isDirectory(4));
}

TEST_F(CoreDirectory, MissingFolderListsNothing) {
    ofDirectory dir("nothing-here");
    EXPECT_EQ(dir.listDir(), 0);
    EXPECT_EQ(dir.numFiles(), 0);
}

TEST(CoreDataPath, RelativePathsResolveOnceInTheDataFolder) {
    ofSetDataPathRoot("/tmp/qmrdata");
    EXPECT_EQ(ofToDataPath("names.txt", false), "/tmp/qmrdata/names.txt");
    EXPECT_EQ(ofToDataPath(ofToDataPath("a.yml", false), false), "/tmp/qmrdata/a.yml");
    EXPECT_EQ(ofToDataPath("/abs/file", false), "/abs/file");
}

namespace {
struct Counter : ofThread {
    std::atomic<int> cycles{0};
    void threadedFunction() override {
        while (isThreadRunning()) {
            lock();
            cycles++;
            unlock();
            ofSleepMillis(1);
        }
    }
};
}  // namespace

TEST(CoreThread, WaitForThreadStopsAndJoins) {
    Counter c;
    c.waitForThread(true, -1);  // nothing runs: returns at once
    c.startThread(true);
    while (c.cycles.load() < 3) ofSleepMillis(1);
    c.waitForThread(true, -1);
    EXPECT_FALSE(c.isThreadRunning());
    int after = c.cycles.load();
    ofSleepMillis(5);
    EXPECT_EQ(c.cycles.load(), after);
}
