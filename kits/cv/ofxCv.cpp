#include "ofxCv.h"

#include "ofCvInThisThread.h"
#include "ofLog.h"

namespace ofxCv {

cv::Mat toCv(ofPixels& pixels) {
    if (!pixels.isAllocated()) return cv::Mat();
    return cv::Mat(pixels.getHeight(), pixels.getWidth(), CV_8UC(pixels.getNumChannels()), pixels.getData());
}

cv::Mat toCv(ofImage& image) { return toCv(image.getPixelsRef()); }

cv::Rect toCv(const ofRectangle& r) { return cv::Rect((int)r.x, (int)r.y, (int)r.width, (int)r.height); }

ofRectangle toOf(const cv::Rect& r) { return ofRectangle((float)r.x, (float)r.y, (float)r.width, (float)r.height); }

static bool copyable(const cv::Mat& src) {
    int ch = src.channels();
    if (src.depth() != CV_8U || (ch != 1 && ch != 3 && ch != 4)) {
        ofLogError("ofxCv") << "copy: unsupported matrix type " << src.type() << " (8-bit with 1, 3 or 4 channels expected)";
        return false;
    }
    return true;
}

void copy(const cv::Mat& src, ofPixels& dst) {
    if (src.empty()) {
        dst.clear();
        return;
    }
    if (!copyable(src)) return;
    if (dst.getWidth() != src.cols || dst.getHeight() != src.rows || dst.getNumChannels() != src.channels())
        dst.allocate(src.cols, src.rows, src.channels());
    cv::Mat out = toCv(dst);
    // Source and destination may be the same bytes (a header over dst).
    if (out.data != src.data) src.copyTo(out);
}

void copy(const cv::Mat& src, ofImage& dst) {
    if (src.empty()) {
        dst.clear();
        return;
    }
    if (!copyable(src)) return;
    ofPixels& px = dst.getPixelsRef();
    if (px.getWidth() != src.cols || px.getHeight() != src.rows || px.getNumChannels() != src.channels())
        dst.allocate(src.cols, src.rows, ofImageTypeFromChannels(src.channels()));
    cv::Mat out = toCv(dst);
    if (out.data != src.data) src.copyTo(out);
}

void flip(cv::Mat src, cv::Mat dst, int code) {
    if (src.empty()) return;
    if (dst.data == src.data && dst.size() == src.size() && dst.type() == src.type()) {
        cv::flip(src, dst, code);  // cv::flip handles the in-place case itself
        return;
    }
    if (dst.size() != src.size() || dst.type() != src.type()) {
        // A header over someone's pixels must not be reallocated behind their back.
        if (!dst.empty()) {
            ofLogError("ofxCv") << "flip: destination is " << dst.cols << "x" << dst.rows
                                << ", source is " << src.cols << "x" << src.rows;
            return;
        }
    }
    cv::flip(src, dst, code);
}

static void resizeInto(const cv::Mat& src, cv::Mat out, int interpolation) {
    if (src.empty() || out.empty()) return;
    cv::Mat from = src;
    if (src.channels() != out.channels()) {
        int code = -1;
        if (src.channels() == 1 && out.channels() == 3) code = cv::COLOR_GRAY2RGB;
        if (src.channels() == 1 && out.channels() == 4) code = cv::COLOR_GRAY2RGBA;
        if (src.channels() == 3 && out.channels() == 1) code = cv::COLOR_RGB2GRAY;
        if (src.channels() == 4 && out.channels() == 1) code = cv::COLOR_RGBA2GRAY;
        if (src.channels() == 3 && out.channels() == 4) code = cv::COLOR_RGB2RGBA;
        if (src.channels() == 4 && out.channels() == 3) code = cv::COLOR_RGBA2RGB;
        if (code < 0) {
            ofLogError("ofxCv") << "resize: cannot convert " << src.channels() << " to " << out.channels() << " channels";
            return;
        }
        cv::cvtColor(src, from, code);
    }
    if (from.depth() != CV_8U) {
        ofLogError("ofxCv") << "resize: 8-bit source expected";
        return;
    }
    if (from.size() == out.size()) {
        from.copyTo(out);
        return;
    }
    // out already has the wanted size and type, so cv::resize writes into
    // the image's own bytes.
    cv::resize(from, out, out.size(), 0, 0, interpolation);
}

// A region of a camera frame into an image of a few hundred pixels a side:
// one core does it in a fraction of a millisecond (ofCvInThisThread.h).
void resize(const cv::Mat& src, ofImage& dst, int interpolation) {
    ofCvInThisThread([&] { resizeInto(src, toCv(dst), interpolation); });
}

void resize(const cv::Mat& src, ofPixels& dst, int interpolation) {
    ofCvInThisThread([&] { resizeInto(src, toCv(dst), interpolation); });
}

}  // namespace ofxCv
