#include "ofxFaceRecognizer.h"

#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <stdexcept>

#include "ofDirectory.h"
#include "ofLog.h"
#include "ofUtils.h"
#include "ofxCv.h"

namespace {

const char* const methodNames[] = {"eigen", "fisher", "lbph"};

cv::Ptr<cv::face::FaceRecognizer> createRecognizer(int method) {
    switch (method) {
        case 0: return cv::face::EigenFaceRecognizer::create(0, DBL_MAX);
        case 1: return cv::face::FisherFaceRecognizer::create(0, DBL_MAX);
        case 2: return cv::face::LBPHFaceRecognizer::create(1, 8, 8, 8, DBL_MAX);
    }
    return {};
}

// The model reads only what it was trained on; labels it can answer must index
// the person images, and for the projecting methods its pixel count must be the
// training size, or the first face in front of the camera would stop the
// program instead of start-up saying why.
void checkModelFitsFolder(const cv::Ptr<cv::face::FaceRecognizer>& model, const std::string& path,
                          int personImageCount, int width, int height) {
    cv::Mat modelLabels;
    cv::Mat mean;
    if (auto basic = model.dynamicCast<cv::face::BasicFaceRecognizer>()) {
        modelLabels = basic->getLabels();
        mean = basic->getMean();
    } else if (auto lbph = model.dynamicCast<cv::face::LBPHFaceRecognizer>()) {
        modelLabels = lbph->getLabels();
    }
    if (!modelLabels.empty()) {
        double lowest = 0, highest = 0;
        cv::minMaxLoc(modelLabels.reshape(1, 1), &lowest, &highest);
        if (lowest < 0 || highest > personImageCount - 1) {
            throw std::runtime_error("face model " + path + " answers labels " + ofToString((int)lowest) + " to " +
                                     ofToString((int)highest) + ", but the training folder gives labels 0 to " +
                                     ofToString(personImageCount - 1) +
                                     "; it was trained on other files: train it anew (train_model)");
        }
    }
    if (!mean.empty() && (int)mean.total() != width * height) {
        throw std::runtime_error("face model " + path + " was trained on images of " + ofToString(mean.total()) +
                                 " pixels, but the training folder's images are " + ofToString(width) + " x " +
                                 ofToString(height) + ": train it anew (train_model)");
    }
}

// Whether a node holds, as its own fields, what the recognizer of `method`
// reads: the projection and its training projections for Eigenfaces and
// Fisherfaces, the histograms for LBPH, and the labels for all three.
bool holdsRecognizerFields(const cv::FileNode& node, int method) {
    if (!node.isMap() || node["labels"].empty()) return false;
    if (method == 2) return !node["histograms"].empty();
    return !node["mean"].empty() && !node["eigenvectors"].empty() && !node["projections"].empty();
}

}  // namespace

std::string ofxFaceRecognizer::modelFileName(const std::string& methodName, int faceCount,
                                             const std::string& trainingFolder) {
    return "model_" + methodName + "_" + ofToString(faceCount) + "_" + trainingFolder + ".yml";
}

void ofxFaceRecognizer::setup(int method, int faceCount, bool loadExisting, std::string trainingFolder) {
    // Without a recognizer nothing later could work; say so before reading a
    // single file.
    if (method < 0 || method > 2) {
        throw std::invalid_argument("face recognizer: method " + ofToString(method) +
                                    " is unknown; use 0 (eigen), 1 (fisher) or 2 (lbph)");
    }
    this->method = method;
    methodName = methodNames[method];

    model = createRecognizer(method);

    this->faceCount = faceCount;

    loadTrainingImages(trainingFolder, faceCount);

    std::string compiledDatabasePath = ofToDataPath(modelFileName(methodName, faceCount, trainingFolder), false);

    if (loadExisting) {
        std::cout << "model .yml supposedly existing" << std::endl;
        loadModel(compiledDatabasePath);
        std::cout << "loaded " << faceCount << " faces with model " << methodName << std::endl;
    } else {
        std::cout << "start training new model. this might take a very long time" << std::endl;
        std::cout << "compiledDatabasePath " << compiledDatabasePath << std::endl;
        std::cout << "more so for fisher than eigen" << std::endl;
        model->train(trainingMats, labels);
        writeModel(ofToDataPath(compiledDatabasePath, false));
        std::cout << "trained and saved .yml with " << faceCount << " faces with model " << methodName
                  << std::endl;
    }

    if (trainingMats.size() < 2) {
        cv::error(cv::Error::StsError,
                  "This demo needs at least 2 images to work. Please add more images to your data set!", "setup",
                  __FILE__, __LINE__);
    }
}

void ofxFaceRecognizer::writeModel(const std::string& path) {
    // Written beside the stored model and moved over it only when complete, so
    // a failed write leaves the model trained earlier as it was. The name
    // keeps the extension, by which OpenCV picks the YAML form.
    std::string partial = path.substr(0, path.size() - 4) + ".partial.yml";
    try {
        model->write(partial);
    } catch (const cv::Exception& e) {
        std::remove(partial.c_str());
        throw std::runtime_error("face model " + path + " cannot be written: " + e.what());
    }
    if (std::rename(partial.c_str(), path.c_str()) != 0) {
        std::string reason = std::strerror(errno);
        std::remove(partial.c_str());
        throw std::runtime_error("face model " + path + " cannot be written: " + reason);
    }
}

void ofxFaceRecognizer::loadModel(const std::string& path) {
    // OpenCV's own message for a missing file names neither the file nor the
    // cause.
    if (!std::ifstream(path).good()) {
        throw std::runtime_error("face model " + path +
                                 " does not exist or cannot be read; train it with train_model");
    }
    // A damaged file fails deep in OpenCV's parser with a message that names
    // neither the file nor what it was read as.
    try {
        cv::FileStorage storage(path, cv::FileStorage::READ);
        if (!storage.isOpened()) throw std::runtime_error("OpenCV cannot open it");
        // Today's files keep the recognizer under its own node; the face
        // module's older release wrote the same fields at the top level, and
        // the gallery's stored models are of that kind.
        cv::FileNode root = storage.root();
        cv::FileNode named = root.isMap() ? root[model->getDefaultName()] : cv::FileNode();
        if (named.isMap()) {
            model->read(named);
        } else if (holdsRecognizerFields(root, method)) {
            model->read(root);
        } else {
            throw std::runtime_error("it holds no node " + model->getDefaultName() + " and no " + methodName +
                                     " model's fields at its top level");
        }
    } catch (const cv::Exception& e) {
        throw std::runtime_error("face model " + path + " cannot be read as a " + methodName + " model: " + e.what());
    } catch (const std::runtime_error& e) {
        throw std::runtime_error("face model " + path + " cannot be read as a " + methodName + " model: " + e.what());
    }
    if (model->empty()) {
        throw std::runtime_error("face model " + path + " holds no trained " + methodName + " model");
    }
    checkModelFitsFolder(model, path, (int)personImages.size(), imageWidth, imageHeight);
}

void ofxFaceRecognizer::loadTrainingImages(std::string folder, int count) {
    std::string imagePath = ofToDataPath(folder, false);
    std::cout << "imagePath " << imagePath << std::endl;

    ofDirectory dir(imagePath);
    dir.allowExt("tiff");
    dir.listDir();
    std::cout << "dir.numFiles() " << dir.numFiles() << std::endl;

    if (count > dir.numFiles()) {
        throw std::out_of_range("training folder " + imagePath + " lists " + ofToString(dir.numFiles()) +
                                " tiff files, but " + ofToString(count) + " are needed");
    }

    std::vector<std::string> names;
    for (int i = 0; i < count; i++) names.push_back(dir.getName(i));
    std::vector<int> personFiles;
    int labelCounter = labelScheme(names, labels, personFiles);

    trainingImages.reserve(trainingImages.size() + std::max(count, 0));
    std::size_t nextPerson = 0;
    for (int i = 0; i < count; i++) {
        ofImage image;
        image.load(dir.getPath(i));
        // The training size comes from the first file; without it the
        // installation's face image would have no pixels.
        if (i == 0 && !image.isAllocated()) {
            throw std::runtime_error("the first training image " + dir.getPath(i) +
                                     " could not be read; the training size is taken from it");
        }
        trainingImages.push_back(image);
        if (nextPerson < personFiles.size() && personFiles[nextPerson] == i) {
            personImages.push_back(image);
            nextPerson++;
        }
    }
    dir.close();

    for (auto& image : trainingImages) trainingMats.push_back(ofxCv::toCv(image.getPixels()));

    std::cout << "image source " << folder << std::endl;
    std::cout << "found " << labelCounter << " different people" << std::endl;

    uniquePersonCount = labelCounter;
    // With no file read there is no training size; setup then reports the
    // image count.
    if (!personImages.empty()) {
        imageWidth = (int)personImages[0].getWidth();
        imageHeight = (int)personImages[0].getHeight();
    }
}

int ofxFaceRecognizer::labelScheme(const std::vector<std::string>& names, std::vector<int>& labels,
                                   std::vector<int>& personFiles) {
    // Each file takes the number of prefix changes seen before it (the first
    // file counts as a change from the empty prefix), and the first file of
    // every run of one label stands for that label. Stored models rely on
    // exactly this numbering.
    int labelCounter = 0;
    std::string previousPrefix;
    int runCounter = 0;
    for (std::size_t i = 0; i < names.size(); i++) {
        std::string prefix = names[i].substr(0, 6);
        labels.push_back(labelCounter);
        if (runCounter == 0) personFiles.push_back((int)i);
        if (prefix != previousPrefix) {
            previousPrefix = prefix;
            labelCounter++;
            runCounter = 0;
        } else {
            runCounter++;
        }
    }
    return labelCounter;
}

void ofxFaceRecognizer::update(cv::Mat faceImage) { model->predict(faceImage, prediction, confidence); }

int ofxFaceRecognizer::getPrediction() { return prediction; }

double ofxFaceRecognizer::getConfidence() { return confidence; }

float ofxFaceRecognizer::getImageWidth() { return (float)imageWidth; }

float ofxFaceRecognizer::getImageHeight() { return (float)imageHeight; }

void ofxFaceRecognizer::drawImageOfPerson(int label, float x, float y, float w, float h) {
    // setup has checked that a stored model answers only labels of this list;
    // anything else draws nothing rather than reading past it.
    if (label < 0 || label >= (int)personImages.size()) return;
    personImages[label].draw(x, y, w, h);
}

void ofxFaceRecognizer::drawImageOfPerson(int label, ofVec3f position, float w, float h) {
    drawImageOfPerson(label, position.x, position.y, w, h);
}

int ofxFaceRecognizer::getUniquePersonCount() { return uniquePersonCount; }

std::string ofxFaceRecognizer::getMethodName() { return methodName; }
