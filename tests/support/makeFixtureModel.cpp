// make_fixture_model OUTPUT.yml
//
// Writes the 50-person training folder of fixtureFaces into a temporary
// folder and trains the Fisherfaces model the controller tests load, on the
// first three files of every face label (a model on all 2319 files would be
// megabytes of projections; three a label name the patterns as well). The
// result is committed as tests/fixtures/model_fisher_2319_Zentolab_rot+crop.yml.
#include <filesystem>
#include <iostream>
#include <map>
#include <unistd.h>

#include <opencv2/face.hpp>
#include <opencv2/imgcodecs.hpp>

#include "fixtureFaces.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make_fixture_model OUTPUT.yml" << std::endl;
        return 2;
    }
    fs::path dir = fs::temp_directory_path() / ("qmr_fixture_faces_" + std::to_string(::getpid()));
    std::vector<int> labels = fixtureFaces::writeFolder(dir, fixtureFaces::kPersons);
    std::vector<std::string> names = fixtureFaces::fileNames(fixtureFaces::kPersons);
    std::vector<cv::Mat> images;
    std::vector<int> chosen;
    std::map<int, int> taken;
    for (std::size_t i = 0; i < names.size(); i++) {
        if (taken[labels[i]]++ >= 3) continue;
        images.push_back(cv::imread((dir / names[i]).string(), cv::IMREAD_GRAYSCALE));
        chosen.push_back(labels[i]);
    }
    auto model = cv::face::FisherFaceRecognizer::create(0, DBL_MAX);
    model->train(images, chosen);
    model->write(argv[1]);
    fs::remove_all(dir);
    std::cout << "trained on " << images.size() << " files of " << taken.size() << " labels: " << argv[1]
              << std::endl;
    return 0;
}
