// The controller's camera choice for both programs, and the preparation of
// a frame: portrait-mode swap, the quarter turns and the flips.
#include <gtest/gtest.h>

#include "ofApp.h"
#include "ofFrameState.h"
#include "testBuild.h"

namespace {

ofVideoDevice device(const std::string& name, bool available = true) {
    ofVideoDevice d;
    d.deviceName = name;
    d.hardwareName = "/dev/video-test";
    d.bAvailable = available;
    return d;
}

struct Choice {
    int choice;
    std::string out;
};

Choice choose(const std::vector<ofVideoDevice>& list, int build) {
    ofVideoGrabber::setDeviceListForTesting(list);
    ofVideoGrabber g;
    ::testing::internal::CaptureStdout();
    int c = ofApp::chooseCamera(g.listDevices(), build);
    std::string out = ::testing::internal::GetCapturedStdout();
    ofVideoGrabber::clearDeviceListForTesting();
    return {c, out};
}

const std::string kFound22 = "found a camera that is not a FaceTime camera; i.e. not a build in camera";
const std::string kFound21 = "found a cemra that is not a FaceTime camera; i.e. not a build in camera";

TEST(VideoCameraChoice, BothProgramsOverTheDeviceLists) {
    struct Case {
        std::vector<ofVideoDevice> list;
        int build;
        int expected;
    } cases[] = {
        {{device("FaceTime HD Camera (Built-in)"), device("USB Camera")}, 22, 1},
        {{device("USB Camera"), device("FaceTime HD Camera")}, 22, 0},
        {{device("USB Camera A"), device("USB Camera B")}, 22, 1},
        {{device("FaceTime HD Camera")}, 22, 0},
        {{device("USB Camera"), device("USB Camera 2", false)}, 22, 0},
        {{}, 22, 0},
        {{device("FaceTime HD Camera")}, 21, 0},
        {{device("USB FaceTime Adapter"), device("FaceTime HD Camera")}, 21, 0},
        {{device("FaceTime HD Camera"), device("USB Camera")}, 21, 1},
        {{device("Recorded camera viewer.avi"), device("USB Camera")}, 22, 1},
        {{device("Recorded camera viewer.avi"), device("FaceTime HD Camera")}, 22, 0},
    };
    for (std::size_t i = 0; i < sizeof(cases) / sizeof(cases[0]); i++)
        EXPECT_EQ(choose(cases[i].list, cases[i].build).choice, cases[i].expected) << "case " << i;
}

TEST(VideoCameraChoice, DeviceLines) {
    Choice c = choose({device("FaceTime HD Camera (Built-in)"), device("USB Camera"), device("Old", false)}, 22);
    // The count goes through the logger at notice level, the device lines to standard output.
    EXPECT_EQ(c.out, "[notice] found 3 cameras attached\n0: FaceTime HD Camera (Built-in)\n1: USB Camera" + kFound22 +
                         "\n2: Old - unavailable \n");
    c = choose({device("FaceTime HD Camera"), device("USB Camera")}, 21);
    EXPECT_EQ(c.out, "found more than one camera\n0: FaceTime HD Camera\n1: USB Camera" + kFound21 + "\n\n");
    EXPECT_EQ(choose({device("USB Camera")}, 21).out, "");
}

class VideoCameraFrames : public ::testing::Test {
protected:
    void SetUp() override {
        ofVideoGrabber::setDeviceListForTesting({device("USB Camera", false)});
        app.reset(new ofApp());
        app->camRotateAmt.set("rotate cam", 0, 0, 3);
        app->mirror.set("mirror", false);
        app->flip.set("flip", false);
    }
    void TearDown() override { ofTesting::resetFrameState(); }

    // Sets up the camera at the given rotation, hands in a 640 x 480 frame
    // whose top-left pixel is red and top-right green, and prepares it.
    cv::Mat prepare(int rotation, bool mirror, bool flip, std::string* out = nullptr) {
        app->camRotateAmt = rotation;
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        app->setupCamera();
        std::string o = ::testing::internal::GetCapturedStdout();
        ::testing::internal::GetCapturedStderr();
        if (out) *out = o;
        app->mirror = mirror;
        app->flip = flip;
        ofPixels p;
        p.allocate(640, 480, 3);
        p.at(0, 0, 0) = 255;
        p.at(639, 0, 1) = 255;
        app->cam.setFrameForTesting(p);
        app->cam.update();
        EXPECT_TRUE(app->cam.isFrameNew());
        cv::Mat frame;
        EXPECT_TRUE(app->prepareFrame(frame));
        return frame;
    }
    std::unique_ptr<ofApp> app;
};

TEST_F(VideoCameraFrames, PortraitRotationsSwapTheFrameSize) {
    struct Case {
        int rotation;
        int w, h;
        bool portrait;
    } cases[] = {{0, 640, 480, false}, {1, 480, 640, true}, {2, 640, 480, false}, {3, 480, 640, true}};
    for (const Case& c : cases) {
        std::string out;
        prepare(c.rotation, false, false, &out);
        EXPECT_EQ(app->camWidth, c.w);
        EXPECT_EQ(app->camHeight, c.h);
        EXPECT_EQ(app->camImage.getWidth(), c.w);
        EXPECT_EQ(out.find("camera in portrait mode with") != std::string::npos, c.portrait) << out;
        EXPECT_NE(out.find("camRotateAmt " + std::to_string(c.rotation)), std::string::npos);
    }
}

// Where the red top-left and the green top-right corners of the camera's
// picture end up in the prepared frame.
TEST_F(VideoCameraFrames, TurnsAndFlips) {
    struct Case {
        int rotation;
        bool mirror, flip;
        cv::Point red, green;  // positions as fractions: 0 = first, 1 = last column/row
    } cases[] = {
        {0, false, false, {0, 0}, {1, 0}},
        {1, false, false, {1, 0}, {1, 1}},  // clockwise: top-left goes top-right
        {2, false, false, {1, 1}, {0, 1}},
        {3, false, false, {0, 1}, {0, 0}},  // counter-clockwise
        {0, true, false, {0, 1}, {1, 1}},   // mirror alone: upside down
        {0, false, true, {1, 0}, {0, 0}},   // flip alone: left and right exchanged
        {0, true, true, {1, 1}, {0, 1}},    // both: half a turn
    };
    for (const Case& c : cases) {
        cv::Mat f = prepare(c.rotation, c.mirror, c.flip);
        int W = f.cols - 1, H = f.rows - 1;
        cv::Vec3b red = f.at<cv::Vec3b>(c.red.y * H, c.red.x * W);
        cv::Vec3b green = f.at<cv::Vec3b>(c.green.y * H, c.green.x * W);
        EXPECT_EQ(red[0], 255) << "rotation " << c.rotation << " mirror " << c.mirror << " flip " << c.flip;
        EXPECT_EQ(green[1], 255) << "rotation " << c.rotation << " mirror " << c.mirror << " flip " << c.flip;
        // camImage holds the prepared frame.
        EXPECT_EQ(app->camImage.getPixelsRef().at(c.red.x * W, c.red.y * H, 0), 255);
    }
}

// Frame after frame, camImage holds that frame alone (nothing of the one
// before), the frame matrix lies over camImage's own pixels, and a turn to
// the other orientation during the run still fills camImage at its shape.
TEST_F(VideoCameraFrames, EachFrameReplacesTheLastAndTheMatrixIsCamImage) {
    prepare(1, false, false);
    struct Step {
        int rotation;
        int x, y;  // the marked camera pixel
        int px, py;  // where it lands in the 480 x 640 prepared frame
    } steps[] = {{1, 10, 20, 459, 10}, {1, 600, 400, 79, 600}, {3, 10, 20, 20, 629}, {1, 600, 400, 79, 600}};
    for (const Step& s : steps) {
        SCOPED_TRACE("rotation " + std::to_string(s.rotation) + ", mark " + std::to_string(s.x));
        app->camRotateAmt = s.rotation;
        ofPixels p;
        p.allocate(640, 480, 3);
        p.at(s.x, s.y, 2) = 200;
        app->cam.setFrameForTesting(p);
        app->cam.update();
        cv::Mat frame;
        ASSERT_TRUE(app->prepareFrame(frame));
        const ofPixels& shown = app->camImage.getPixelsRef();
        ASSERT_EQ(shown.getWidth(), 480);
        ASSERT_EQ(shown.getHeight(), 640);
        EXPECT_EQ(frame.data, shown.getData());
        EXPECT_EQ(shown.at(s.px, s.py, 2), 200);
        long marked = 0;
        for (std::size_t i = 2; i < shown.size(); i += 3) marked += shown.getData()[i] != 0;
        EXPECT_EQ(marked, 1);
    }
    // Turned to landscape while the run keeps the portrait shape: the frame
    // is no true picture any more, but camImage keeps its size.
    app->camRotateAmt = 0;
    ofPixels p;
    p.allocate(640, 480, 3);
    app->cam.setFrameForTesting(p);
    app->cam.update();
    cv::Mat frame;
    ASSERT_TRUE(app->prepareFrame(frame));
    EXPECT_EQ(app->camImage.getWidth(), 480);
    EXPECT_EQ(app->camImage.getHeight(), 640);
}

}  // namespace
