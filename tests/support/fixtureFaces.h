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
// The model they load (kModelFile) is trained on the 50-person folder at run
// time (writeModel), so it always matches the folder written here.
namespace fixtureFaces {

constexpr int kFiles = 2319;
constexpr int kPersons = 50;  // the model's folder: labels 0 to 50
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
// Trains the Fisherfaces model on the kPersons folder that writeFolder wrote
// into dir, on the first three files of every face label (a model on all
// 2319 files would be megabytes of projections; three a label name the
// patterns as well), and writes it to the file `model`. The same folder
// gives the same bytes.
void writeModel(const std::filesystem::path& dir, const std::filesystem::path& model);

}  // namespace fixtureFaces
