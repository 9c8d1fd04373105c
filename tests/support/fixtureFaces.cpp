/*
 * Builds the training faces and the model from fixed seeds. The generated names determine the
 * labels through labelScheme, each label seeds a pattern, and each file holds its label's pattern
 * plus noise. writeModel works out names and labels again instead of receiving them, so
 * writeFolder must first have filled the same folder for kPersons persons.
 */
#include "fixtureFaces.h"

#include <cfloat>
#include <cstdio>
#include <map>
#include <random>
#include <stdexcept>

#include <opencv2/face.hpp>
#include <opencv2/imgcodecs.hpp>

#include "ofxFaceRecognizer.h"

namespace fs = std::filesystem;

namespace fixtureFaces {

std::vector<std::string> fileNames(int persons) {
    std::vector<std::string> names;
    for (int i = 0; i < kFiles; i++) {
        // Files 0, 1, 2 ... go to persons 0, 0, ... in runs as even as the
        // count allows; the six-character prefix "pNNNNN" is the person.
        int person = (int)((long)i * persons / kFiles);
        // With 50 persons, file 46 gives 2300 / 2319 = 0 and file 47 gives 2350 / 2319 = 1, so the
        // latter is "p00001_0047.tiff".
        char name[40];
        std::snprintf(name, sizeof name, "p%05d_%04d.tiff", person, i);
        names.push_back(name);
    }
    return names;
}

cv::Mat pattern(int label) {
    std::mt19937 gen(7919u * (unsigned)(label + 1));
    cv::Mat m(kHeight, kWidth, CV_8UC1);
    // Values run from 30 to 225, so the noise of at most 4 either way that writeFolder adds never
    // saturates.
    for (int y = 0; y < kHeight; y++)
        for (int x = 0; x < kWidth; x++) m.at<uchar>(y, x) = (uchar)(30 + gen() % 196);
    return m;
}

std::vector<int> writeFolder(const fs::path& dir, int persons) {
    fs::create_directories(dir);
    std::vector<std::string> names = fileNames(persons);
    std::vector<int> labels, personFiles;
    ofxFaceRecognizer::labelScheme(names, labels, personFiles);
    for (std::size_t i = 0; i < names.size(); i++) {
        cv::Mat m = pattern(labels[i]).clone();
        std::mt19937 noise(104729u + (unsigned)i);
        for (int y = 0; y < kHeight; y++)
            for (int x = 0; x < kWidth; x++) m.at<uchar>(y, x) = cv::saturate_cast<uchar>(m.at<uchar>(y, x) + (int)(noise() % 9) - 4);
        if (!cv::imwrite((dir / names[i]).string(), m)) throw std::runtime_error("cannot write " + names[i]);
    }
    return labels;
}

void writeModel(const fs::path& dir, const fs::path& model) {
    std::vector<std::string> names = fileNames(kPersons);
    std::vector<int> labels, personFiles;
    ofxFaceRecognizer::labelScheme(names, labels, personFiles);
    std::vector<cv::Mat> images;
    std::vector<int> chosen;
    std::map<int, int> taken;
    for (std::size_t i = 0; i < names.size(); i++) {
        if (taken[labels[i]]++ >= 3) continue;
        images.push_back(cv::imread((dir / names[i]).string(), cv::IMREAD_GRAYSCALE));
        // imread reports a missing or unreadable file by an empty matrix, not an exception.
        if (images.back().empty()) throw std::runtime_error("cannot read " + (dir / names[i]).string());
        chosen.push_back(labels[i]);
    }
    // Zero components keeps as many as the number of labels allows; the DBL_MAX threshold keeps
    // distance from rejecting a prediction.
    auto recognizer = cv::face::FisherFaceRecognizer::create(0, DBL_MAX);
    recognizer->train(images, chosen);
    recognizer->write(model.string());
}

}  // namespace fixtureFaces
