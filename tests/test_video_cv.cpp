// The conversions between the frame's pixels and images and OpenCV, and the
// matrix operations the frame preparation uses on them: the four flip cases,
// quarter turns, dots.
#include <gtest/gtest.h>

#include "ofxCv.h"

namespace {

// A 4 x 3 RGB raster whose pixel (x, y) holds (x, y, 7).
ofPixels numbered(int w = 4, int h = 3) {
    ofPixels p;
    p.allocate(w, h, 3);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            p.at(x, y, 0) = (unsigned char)x;
            p.at(x, y, 1) = (unsigned char)y;
            p.at(x, y, 2) = 7;
        }
    return p;
}

TEST(VideoCv, ToCvIsAHeaderOverThePixels) {
    ofPixels p = numbered();
    cv::Mat m = ofxCv::toCv(p);
    EXPECT_EQ(m.rows, 3);
    EXPECT_EQ(m.cols, 4);
    EXPECT_EQ(m.type(), CV_8UC3);
    EXPECT_TRUE(m.isContinuous());
    EXPECT_EQ(m.data, p.getData());
    m.at<cv::Vec3b>(2, 1) = cv::Vec3b(9, 9, 9);
    EXPECT_EQ(p.at(1, 2, 0), 9);

    ofImage img;
    img.allocate(5, 2, OF_IMAGE_GRAYSCALE);
    cv::Mat g = ofxCv::toCv(img);
    EXPECT_EQ(g.type(), CV_8UC1);
    EXPECT_EQ(g.data, img.getPixelsRef().getData());
    ofPixels empty;
    EXPECT_TRUE(ofxCv::toCv(empty).empty());
}

TEST(VideoCv, RectanglesTruncateTowardZero) {
    cv::Rect r = ofxCv::toCv(ofRectangle(10.9f, -3.7f, 50.5f, 99.99f));
    EXPECT_EQ(r, cv::Rect(10, -3, 50, 99));
    ofRectangle o = ofxCv::toOf(cv::Rect(1, 2, 3, 4));
    EXPECT_EQ(o, ofRectangle(1, 2, 3, 4));
}

TEST(VideoCv, CopyGivesTheImageTheMatrixSizeAndType) {
    ofImage img;
    img.allocate(2, 2, OF_IMAGE_GRAYSCALE);
    cv::Mat m(3, 5, CV_8UC3, cv::Scalar(1, 2, 3));
    ofxCv::copy(m, img);
    EXPECT_EQ(img.getWidth(), 5);
    EXPECT_EQ(img.getHeight(), 3);
    EXPECT_EQ(img.getPixelsRef().getNumChannels(), 3);
    EXPECT_EQ(img.getPixelsRef().at(4, 2, 2), 3);
    // A matrix of another depth is refused, the image kept.
    cv::Mat f(3, 5, CV_32FC1, cv::Scalar(0));
    ::testing::internal::CaptureStderr();
    ofxCv::copy(f, img);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("copy"), std::string::npos);
    EXPECT_EQ(img.getPixelsRef().getNumChannels(), 3);
}

// "mirror" and "flip" of the frame preparation: -1 both, 0 upside down,
// 1 left and right exchanged, in place over the pixels.
TEST(VideoCv, FlipCodesInPlaceOverThePixels) {
    struct Case {
        int code;
        int x, y;  // where pixel (0, 0) ends up in the 4 x 3 raster
    } cases[] = {{-1, 3, 2}, {0, 0, 2}, {1, 3, 0}};
    for (const Case& c : cases) {
        ofPixels p = numbered();
        cv::Mat m = ofxCv::toCv(p);
        ofxCv::flip(m, m, c.code);
        EXPECT_EQ(p.at(c.x, c.y, 0), 0) << "code " << c.code;
        EXPECT_EQ(p.at(c.x, c.y, 1), 0) << "code " << c.code;
        EXPECT_EQ(p.at(c.x, c.y, 2), 7);
    }
    // No flip leaves the raster as it is.
    ofPixels p = numbered();
    EXPECT_EQ(p.at(3, 2, 0), 3);
}

// Turning by clockwise quarter turns and laying the start-up shape over the
// result, as the frame preparation does.
TEST(VideoCv, QuarterTurnsAndTheMatrixOverTheTurnedFrame) {
    ofPixels src = numbered(4, 3), turned;
    struct Case {
        int turns;
        int w, h;
        int x, y;  // where pixel (0, 0) ends up
    } cases[] = {{0, 4, 3, 0, 0}, {1, 3, 4, 2, 0}, {2, 4, 3, 3, 2}, {3, 3, 4, 0, 3}, {-1, 3, 4, 0, 3}};
    for (const Case& c : cases) {
        src.rotate90To(turned, c.turns);
        ASSERT_EQ(turned.getWidth(), c.w) << c.turns;
        ASSERT_EQ(turned.getHeight(), c.h) << c.turns;
        EXPECT_EQ(turned.at(c.x, c.y, 0), 0) << c.turns;
        EXPECT_EQ(turned.at(c.x, c.y, 1), 0) << c.turns;
        cv::Mat m(c.h, c.w, CV_8UC3, turned.getData());
        EXPECT_EQ(m.total() * m.elemSize(), turned.size());
    }
}

TEST(VideoCv, WhiteDotsAreClippedAtTheEdge) {
    ofPixels p;
    p.allocate(20, 10, 3);
    cv::Mat m = ofxCv::toCv(p);
    cv::circle(m, cv::Point(5, 5), 2, cv::Scalar(255, 255, 255), -1, 8, 0);
    cv::circle(m, cv::Point(19, 0), 2, cv::Scalar(255, 255, 255), -1, 8, 0);
    cv::circle(m, cv::Point(-100, 50), 2, cv::Scalar(255, 255, 255), -1, 8, 0);
    EXPECT_EQ(p.at(5, 5, 0), 255);
    EXPECT_EQ(p.at(7, 5, 1), 255);
    EXPECT_EQ(p.at(8, 5, 1), 0);
    EXPECT_EQ(p.at(19, 0, 2), 255);
}

TEST(VideoCv, ResizeFillsTheImagesAllocatedSize) {
    ofImage img;
    img.allocate(8, 6, OF_IMAGE_COLOR);
    cv::Mat src(3, 4, CV_8UC3, cv::Scalar(10, 20, 30));
    ofxCv::resize(src, img, cv::INTER_LINEAR);
    EXPECT_EQ(img.getWidth(), 8);
    EXPECT_EQ(img.getPixelsRef().at(7, 5, 2), 30);
    // A grey region into a colour image is converted; an empty one does nothing.
    cv::Mat grey(2, 2, CV_8UC1, cv::Scalar(99));
    ofxCv::resize(grey, img, cv::INTER_LINEAR);
    EXPECT_EQ(img.getPixelsRef().at(0, 0, 0), 99);
    ofxCv::resize(cv::Mat(), img, cv::INTER_LINEAR);
    EXPECT_EQ(img.getPixelsRef().at(0, 0, 0), 99);
}

}  // namespace
