// The camera layer: the device list, recorded cameras, bad devices, and the
// hand-over of frames between the capture thread and update().
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>
#include <thread>

#include <opencv2/videoio.hpp>

#include "ofFrameState.h"
#include "ofUtils.h"
#include "ofVideoGrabber.h"
#include "support/testFolders.h"

namespace fs = std::filesystem;

namespace {

// An MJPG file of solid frames in BGR order, as the camera's recordings are.
void writeVideo(const std::string& path, cv::Size size, double fps, int frames, cv::Scalar bgr) {
    cv::VideoWriter w(path, cv::CAP_OPENCV_MJPEG, cv::VideoWriter::fourcc('M', 'J', 'P', 'G'), fps, size);
    ASSERT_TRUE(w.isOpened());
    cv::Mat f(size, CV_8UC3, bgr);
    for (int i = 0; i < frames; i++) w.write(f);
}

// update() until a new frame comes, for at most `ms` milliseconds.
bool waitForFrame(ofVideoGrabber& g, int ms = 3000) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
        g.update();
        if (g.isFrameNew()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
}

class VideoGrabber : public ::testing::Test {
protected:
    void TearDown() override { ofTesting::resetFrameState(); }

    // A data folder with a "camera/" folder, removed after the test; returns
    // its path.
    std::string dataFolder(const std::string& name) {
        folders_.push_back(std::make_unique<ScopedTempDir>("video_" + name));
        const fs::path& dir = folders_.back()->path();
        fs::create_directories(dir / "camera");
        ofSetDataPathRoot(dir.string() + "/");
        return dir.string();
    }

private:
    std::vector<std::unique_ptr<ScopedTempDir>> folders_;
};

TEST_F(VideoGrabber, RecordedCamerasComeFirstSortedByNameWithRealDevicesAfter) {
    std::string dir = dataFolder("list");
    writeVideo(dir + "/camera/b.avi", {64, 48}, 30, 2, {0, 0, 0});
    writeVideo(dir + "/camera/a.avi", {64, 48}, 30, 2, {0, 0, 0});
    std::ofstream(dir + "/camera/notes.txt") << "not a video";
    writeVideo(dir + "/camera/.hidden.avi", {64, 48}, 30, 2, {0, 0, 0});

    ofVideoGrabber g;
    std::vector<ofVideoDevice> list = g.listDevices();
    ASSERT_GE(list.size(), 2u);
    EXPECT_EQ(list[0].deviceName, "Recorded camera a.avi");
    EXPECT_EQ(list[1].deviceName, "Recorded camera b.avi");
    for (std::size_t i = 0; i < list.size(); i++) {
        EXPECT_EQ(list[i].id, (int)i);
        EXPECT_EQ(list[i].bRecorded, i < 2) << list[i].deviceName;
        if (i >= 2) EXPECT_EQ(list[i].hardwareName.rfind("/dev/video", 0), 0u) << list[i].hardwareName;
    }
    EXPECT_TRUE(list[0].bAvailable);
}

TEST_F(VideoGrabber, ATestDeviceListReplacesTheRealOneWithIdsByPosition) {
    ofVideoDevice a, b;
    a.id = 7;
    a.deviceName = "FaceTime HD Camera (Built-in)";
    a.bAvailable = true;
    b.deviceName = "USB Camera";
    ofVideoGrabber::setDeviceListForTesting({a, b});
    ofVideoGrabber g;
    auto list = g.listDevices();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].id, 0);
    EXPECT_EQ(list[0].deviceName, "FaceTime HD Camera (Built-in)");
    EXPECT_TRUE(list[0].bAvailable);
    EXPECT_EQ(list[1].id, 1);
    EXPECT_FALSE(list[1].bAvailable);
    ofVideoGrabber::clearDeviceListForTesting();
    dataFolder("empty");
    for (const auto& d : g.listDevices()) EXPECT_FALSE(d.bRecorded);
}

TEST_F(VideoGrabber, ARecordedCameraPlaysInRgbScaledToTheAskedSizeAndLoops) {
    std::string dir = dataFolder("play");
    // Pure red in BGR order; 320 x 240 frames asked for at 640 x 480; five
    // frames at 50 fps loop every 0.1 s.
    writeVideo(dir + "/camera/red.avi", {320, 240}, 50, 5, {0, 0, 255});
    ofVideoGrabber g;
    g.setDeviceID(0);
    ASSERT_TRUE(g.initGrabber(640, 480, true));
    EXPECT_NEAR(g.getSourceFrameRate(), 50.f, 0.5f);
    ASSERT_TRUE(waitForFrame(g));
    const ofPixels& p = g.getPixelsRef();
    ASSERT_EQ(p.getWidth(), 640);
    ASSERT_EQ(p.getHeight(), 480);
    ASSERT_EQ(p.getNumChannels(), 3);
    EXPECT_GT(p.at(320, 240, 0), 230);  // red first
    EXPECT_LT(p.at(320, 240, 2), 25);
    // Well past the end of the file the frames keep coming.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    int frames = 0;
    for (int i = 0; i < 4; i++) frames += waitForFrame(g);
    EXPECT_EQ(frames, 4);
    // Between two deliveries, an update brings nothing new.
    g.update();
    g.update();
    EXPECT_FALSE(g.isFrameNew());
    g.close();
    EXPECT_FALSE(g.isInitialized());
}

// A recording plays as if a visitor stood in front of the camera; the log
// says so, naming the file.
TEST_F(VideoGrabber, OpeningARecordedCameraWarnsThatItRunsOnARecording) {
    std::string dir = dataFolder("warn");
    writeVideo(dir + "/camera/viewer.avi", {64, 48}, 30, 2, {0, 0, 0});
    ofVideoGrabber g;
    g.setDeviceID(0);
    ::testing::internal::CaptureStderr();
    ASSERT_TRUE(g.initGrabber(640, 480, true));
    std::string err = ::testing::internal::GetCapturedStderr();
    g.close();
    EXPECT_NE(err.find("running on a recording"), std::string::npos) << err;
    EXPECT_NE(err.find(dir + "/camera/viewer.avi"), std::string::npos) << err;
    EXPECT_NE(err.find("[warning]"), std::string::npos) << err;
}

TEST_F(VideoGrabber, ARecordedCameraKeepsItsOwnFrameRate) {
    std::string dir = dataFolder("rate");
    writeVideo(dir + "/camera/slow.avi", {64, 48}, 10, 20, {10, 20, 30});
    ofVideoGrabber g;
    ASSERT_TRUE(g.initGrabber(640, 480));
    ASSERT_TRUE(waitForFrame(g));
    int frames = 0;
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(1000);
    while (std::chrono::steady_clock::now() < end) {
        g.update();
        frames += g.isFrameNew();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Ten a second, give or take a busy machine; far from "as fast as it decodes".
    EXPECT_GE(frames, 6);
    EXPECT_LE(frames, 12);
}

TEST_F(VideoGrabber, BadDevicesAreLoggedAndBringNoFrames) {
    std::string dir = dataFolder("bad");
    std::ofstream(dir + "/camera/broken.avi") << "this is no video";
    ofVideoDevice gone;
    gone.deviceName = "USB Camera";
    gone.hardwareName = "/dev/video-that-is-not-there";
    gone.bAvailable = true;
    struct Case {
        bool useList;
        int id;
        const char* expected;
    } cases[] = {
        {false, 0, "broken.avi"},       // a file that is no video
        {false, 5, "no video device 5"},  // past the end of the list
        {true, 0, "/dev/video-that-is-not-there"},
    };
    for (const Case& c : cases) {
        if (c.useList) ofVideoGrabber::setDeviceListForTesting({gone});
        ofVideoGrabber g;
        g.setDeviceID(c.id);
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(g.initGrabber(640, 480, true));
        std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find(c.expected), std::string::npos) << err;
        // The installation runs on: a black frame of the asked size, never new.
        g.update();
        EXPECT_FALSE(g.isFrameNew());
        EXPECT_EQ(g.getPixelsRef().getWidth(), 640);
        EXPECT_EQ(g.getPixelsRef().getHeight(), 480);
        ofVideoGrabber::clearDeviceListForTesting();
    }
}

TEST_F(VideoGrabber, AHandedInFrameOfAnotherSizeIsScaledAndArrivesOnce) {
    ofVideoGrabber g;
    ofPixels small;
    small.allocate(320, 240, 3);
    for (int y = 0; y < 240; y++)
        for (int x = 0; x < 320; x++) small.at(x, y, 1) = 200;
    g.setFrameForTesting(small);
    g.update();
    ASSERT_TRUE(g.isFrameNew());
    EXPECT_EQ(g.getPixelsRef().getWidth(), 640);
    EXPECT_EQ(g.getPixelsRef().getHeight(), 480);
    EXPECT_EQ(g.getPixelsRef().at(600, 400, 1), 200);
    g.update();
    EXPECT_FALSE(g.isFrameNew());
}

}  // namespace
