#pragma once
// Conversions between the frame's pixels, images and rectangles and OpenCV's
// matrices and rectangles, plus the few matrix operations the installation
// uses on them.
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include "ofImage.h"
#include "ofPixels.h"
#include "ofRectangle.h"

namespace ofxCv {

// A matrix header over the pixels, no copy: rows = height, cols = width,
// CV_8UC(channels), continuous. Writing through it writes the pixels. An
// empty raster gives an empty matrix.
cv::Mat toCv(ofPixels& pixels);
cv::Mat toCv(ofImage& image);

// x, y, width and height each truncated toward zero.
cv::Rect toCv(const ofRectangle& r);
ofRectangle toOf(const cv::Rect& r);

// Copies an 8-bit matrix of 1, 3 or 4 channels into the pixels or image;
// they take the matrix's size and channel count when those differ. A matrix
// of another depth or channel count is refused with a logged error. The
// image is not uploaded: call update() on it.
void copy(const cv::Mat& src, ofPixels& dst);
void copy(const cv::Mat& src, ofImage& dst);

// cv::flip: code 0 about the horizontal axis (upside down), 1 about the
// vertical axis (left and right exchanged), -1 about both. src and dst may be
// the same matrix (in place); headers are taken by value, so a header over
// pixels writes into those pixels.
void flip(cv::Mat src, cv::Mat dst, int code);

// Resamples src into dst at dst's already allocated size (cv::resize with
// the given interpolation, e.g. cv::INTER_LINEAR). A grey source into a
// colour image (or back) is converted. Nothing happens when src or dst is
// empty.
void resize(const cv::Mat& src, ofImage& dst, int interpolation = cv::INTER_LINEAR);
void resize(const cv::Mat& src, ofPixels& dst, int interpolation = cv::INTER_LINEAR);

}  // namespace ofxCv
