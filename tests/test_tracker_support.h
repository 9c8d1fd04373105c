#pragma once
// A data folder for the tracker tests: the landmark model linked from
// Debian's package and the committed triangle and connection tables.
#include <unistd.h>

#include <filesystem>
#include <string>

#include <opencv2/core/utility.hpp>
#include <opencv2/imgproc.hpp>

#include "ofImage.h"
#include "ofUtils.h"
#include "ofxCv.h"
#include "support/testFolders.h"
#include "support/trackerModelFiles.h"

namespace trackertest {

inline std::string makeDataFolder(const std::string& name, bool model = true, bool tri = true, bool con = true) {
    namespace fs = std::filesystem;
#if defined(__SANITIZE_THREAD__)
    // OpenCV's detector spreads its scan over TBB's threads, whose hand-offs
    // ThreadSanitizer cannot see (TBB is not instrumented) and reports as
    // races inside OpenCV. Run OpenCV in the calling thread, so what is left
    // to check is our own hand-over between the caller and the worker.
    cv::setNumThreads(0);
#endif
    // Under the program's own temporary folder, which goes when it ends.
    fs::path dir = programTempDir() / ("tracker_" + name);
    fs::remove_all(dir);
    writeTrackerModel(dir, model, tri, con);
    ofSetDataPathRoot(dir.string() + "/");
    return dir.string();
}

// The astronaut photo as RGB, the way frames reach the tracker. Read through
// the frame's image loader (OpenCV's reader takes GDAL's locks, which
// ThreadSanitizer reports as an inversion of its own).
inline cv::Mat astronautRgb() {
    static cv::Mat rgb = [] {
        ofImage img;
        img.load(std::string(QMR_FIXTURES) + "/astronaut.png");
        return ofxCv::toCv(img).clone();
    }();
    return rgb.clone();
}

// Where the eyes are in the photo (centres of the eye openings, read off
// the picture by hand): the one on the image's left, then the right.
inline cv::Point2f astronautLeftEye() { return {203.f, 101.f}; }
inline cv::Point2f astronautRightEye() { return {247.f, 104.f}; }

// The photo scaled by s and placed with its top-left corner at (x, y) on a
// plain 640 x 480 frame.
inline cv::Mat astronautInFrame(float s, int x, int y) {
    cv::Mat photo = astronautRgb(), scaled;
    cv::resize(photo, scaled, cv::Size(), s, s, cv::INTER_AREA);
    cv::Mat frame(480, 640, CV_8UC3, cv::Scalar(120, 120, 120));
    cv::Rect dst = cv::Rect(x, y, scaled.cols, scaled.rows) & cv::Rect(0, 0, 640, 480);
    scaled(cv::Rect(dst.x - x, dst.y - y, dst.width, dst.height)).copyTo(frame(dst));
    return frame;
}

}  // namespace trackertest
