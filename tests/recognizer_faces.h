#pragma once
// Small grey faces for the face recognition model's tests and for the model
// fixture made from them: the same person, shot and size give the same
// pixels on every run.
#include <cstdio>
#include <random>
#include <string>

#include <opencv2/core.hpp>

// A face of person `person` (a fixed pattern of its own) with a little noise
// of image `shot`; pixel (0, 0) carries `tag` so a test can tell which file an
// image came from.
inline cv::Mat syntheticFace(int person, int shot, int tag, int w = 16, int h = 20) {
    cv::Mat m(h, w, CV_8UC1);
    std::mt19937 base(100 + person), noise(10000 + person * 100 + shot);
    std::uniform_int_distribution<int> value(0, 255), jitter(-12, 12);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) m.at<uchar>(y, x) = cv::saturate_cast<uchar>(value(base) + jitter(noise));
    m.at<uchar>(0, 0) = (uchar)tag;
    return m;
}

// "pNNNNN_S.tiff": a person's files share their first six characters.
inline std::string syntheticFaceName(int person, int shot) {
    char name[32];
    std::snprintf(name, sizeof name, "p%05d_%d.tiff", person, shot);
    return name;
}
