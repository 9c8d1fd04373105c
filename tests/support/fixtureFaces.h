#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include <opencv2/core.hpp>

// The training folder the controller tests start on: 2319 small grey faces
// ("Zentolab_rot+crop", the count and name the installation reads), spread
// over a number of persons by six-character file-name prefixes. Every file
// shows the pattern of the face label the label scheme gives it, with a
// little noise of its own, so a camera frame that shows a label's pattern in
// the face box is named with that label by a model trained on the folder.
// The committed model tests/fixtures/model_fisher_2319_Zentolab_rot+crop.yml
// was trained on the 50-person folder by make_fixture_model.
namespace fixtureFaces {

constexpr int kFiles = 2319;
constexpr int kPersons = 50;  // the committed model's folder: labels 0 to 50
constexpr int kWidth = 10, kHeight = 10;
const char* const kFolder = "Zentolab_rot+crop";
const char* const kModelFile = "model_fisher_2319_Zentolab_rot+crop.yml";

// The file names of a folder of that many persons, in listing order.
std::vector<std::string> fileNames(int persons);
// Label l's pattern: 8-bit grey, kWidth x kHeight; the same on every
// machine (raw mt19937 output, no library distribution).
cv::Mat pattern(int label);
// Writes the folder's files into dir; returns the label of each file.
std::vector<int> writeFolder(const std::filesystem::path& dir, int persons);

}  // namespace fixtureFaces
