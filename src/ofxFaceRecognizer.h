#pragma once
#include <string>
#include <vector>

#include <opencv2/core.hpp>
#include <opencv2/face.hpp>

#include "ofImage.h"
#include "ofVec3f.h"

// The installation's face recognition model. It reads a folder of grey face
// images, gives every image a face label from the six-character person prefix
// of its file name, then loads a model trained earlier or trains one with
// OpenCV's face module and writes it. Afterwards it names a grey face image of
// the training size with the label of the nearest learned face and a distance
// (lower is nearer), and draws one representative image per label.
//
// setup raises on every start-up failure (std::invalid_argument,
// std::out_of_range, std::runtime_error, cv::Exception); it catches nothing of
// OpenCV's own and leaves it to the program to report and stop.
class ofxFaceRecognizer {
public:
    ofxFaceRecognizer() = default;
    virtual ~ofxFaceRecognizer() = default;
    // The training matrices point into this object's own images.
    ofxFaceRecognizer(const ofxFaceRecognizer&) = delete;
    ofxFaceRecognizer& operator=(const ofxFaceRecognizer&) = delete;

    // method: 0 Eigenfaces, 1 Fisherfaces, 2 LBPH. Reads the first faceCount
    // files of trainingFolder (in the data folder), then loads
    // "model_<method>_<faceCount>_<trainingFolder>.yml" from the data folder,
    // or trains the model and writes that file.
    void setup(int method, int faceCount, bool loadExisting, std::string trainingFolder);
    void loadTrainingImages(std::string folder, int count);

    // The image must be 8-bit, one channel, of the training size.
    void update(cv::Mat faceImage);
    int getPrediction();
    double getConfidence();

    float getImageWidth();
    float getImageHeight();

    void drawImageOfPerson(int label, float x, float y, float w, float h);
    void drawImageOfPerson(int label, ofVec3f position, float w, float h);

    int getUniquePersonCount();
    std::string getMethodName();

    // The model file's name (without the data folder) for these arguments.
    static std::string modelFileName(const std::string& methodName, int faceCount,
                                     const std::string& trainingFolder);

    // The face labels of a listing's file names, appended to labels, and the
    // index of the file that stands for each label in use, appended to
    // personFiles; returns the number of persons (runs of one six-character
    // prefix).
    static int labelScheme(const std::vector<std::string>& names, std::vector<int>& labels,
                           std::vector<int>& personFiles);

    // State, in the order the rest of the installation knows it; public so
    // that a test can read what setup built.
    std::vector<int> labels;
    cv::Ptr<cv::face::FaceRecognizer> model;
    int faceCount = 0;
    std::vector<ofImage> trainingImages;
    std::vector<ofImage> personImages;
    std::vector<cv::Mat> trainingMats;
    int uniquePersonCount = 0;
    int imageWidth = 0, imageHeight = 0;
    int prediction = 0;
    double confidence = 0.0;
    std::string methodName;
    int method = 0;

private:
    void loadModel(const std::string& path);
    void writeModel(const std::string& path);
};
