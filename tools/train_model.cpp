// train_model DATA_FOLDER [METHOD] [COUNT] [FOLDER]
//
// Trains the installation's face recognition model on the first COUNT tiff
// files of DATA_FOLDER/FOLDER and writes
// DATA_FOLDER/model_<method>_<COUNT>_<FOLDER>.yml, the file the installation
// loads at start. METHOD: 0 eigen, 1 fisher (default), 2 lbph. COUNT defaults
// to 2319, FOLDER to "Zentolab_rot+crop".
#include <chrono>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <string>

#include "ofUtils.h"
#include "ofxFaceRecognizer.h"

namespace {

bool parseInt(const char* text, int& value) {
    char* end = nullptr;
    long v = std::strtol(text, &end, 10);
    if (end == text || *end != '\0') return false;
    value = (int)v;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 5) {
        std::cerr << "usage: train_model DATA_FOLDER [METHOD 0|1|2] [COUNT] [FOLDER]" << std::endl;
        return 2;
    }
    int method = 1, count = 2319;
    std::string folder = "Zentolab_rot+crop";
    if (argc > 2 && !parseInt(argv[2], method)) {
        std::cerr << "train_model: METHOD must be 0, 1 or 2, not " << argv[2] << std::endl;
        return 2;
    }
    if (argc > 3 && !parseInt(argv[3], count)) {
        std::cerr << "train_model: COUNT must be a number, not " << argv[3] << std::endl;
        return 2;
    }
    if (argc > 4) folder = argv[4];

    ofSetDataPathRoot(argv[1]);
    auto start = std::chrono::steady_clock::now();
    try {
        ofxFaceRecognizer recognizer;
        recognizer.setup(method, count, false, folder);
    } catch (const std::exception& e) {
        std::cerr << "train_model: " << e.what() << std::endl;
        return 1;
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::cout << "train_model: read, trained and wrote in " << seconds << " s" << std::endl;
    return 0;
}
