// The face recognition model's answers counted as votes per face label,
// summed per portrait, the picked portrait and its lock.
#include <iostream>
#include <stdexcept>

#include <opencv2/imgproc.hpp>

#include "ofApp.h"

namespace {
constexpr int portraitCount = imageGrid::portraitCount;
}  // namespace

void ofApp::setupRecognizer() {
    theFaceRecognizer.setup(1, trainingImageCount, true, "Zentolab_rot+crop");
    int persons = theFaceRecognizer.getUniquePersonCount();
    // Labels run up to the person count; a larger model would write past the
    // vote arrays, so it is refused here rather than at the first vote.
    if (persons > maxPersons)
        throw std::runtime_error("the face recognition model counts " + ofToString(persons) +
                                 " persons; the votes hold at most " + ofToString(maxPersons));

    std::cout << "t_cut " << (float)(persons / portraitCount) << std::endl;
    // The persons take the portraits in turn, starting again after the last.
    int v = 0;
    for (int i = 0; i < theFaceRecognizer.getUniquePersonCount(); i++) {
        lookUpTable.push_back(v);
        v = v + 1 < portraitCount ? v + 1 : 0;
    }
    std::cout << "lookUpTable.size " << lookUpTable.size() << std::endl;
    std::cout << "theFaceRecognizer.getUniquePersonCount() " << persons << std::endl;

    faceImage.allocate((int)theFaceRecognizer.getImageWidth(), (int)theFaceRecognizer.getImageHeight(),
                       OF_IMAGE_COLOR);
}

void ofApp::recognitionPass() {
    if (!faceImage.isAllocated() || faceImage.getWidth() < 1 || faceImage.getHeight() < 1) return;
    cv::Mat grey;
    cv::cvtColor(ofxCv::toCv(faceImage), grey, cv::COLOR_RGB2GRAY);
    theFaceRecognizer.update(grey);
    countVote(theFaceRecognizer.getPrediction(), theFaceRecognizer.getConfidence());
}

void ofApp::countVote(int p, double distance) {
    // A stored model from another training run could answer a label outside
    // the arrays; such an answer counts nowhere.
    if (p < 0 || p >= labelSlots) return;
    labelHits[p] += 1;
    labelConfSum[p] = (float)(distance + (double)labelConfSum[p]);
    labelSamples[p] += 1;

    for (int q = 0; q < portraitCount; q++) {
        personHits[q] = 0;
        personConf[q] = 0.0f;
    }
    // The look-up table holds one entry per person of the model, so its size
    // is the model's person count.
    for (int i = 0; i < (int)lookUpTable.size(); i++) {
        if (labelHits[i] <= 0) continue;
        int q = lookUpTable[i];
        personHits[q] += labelHits[i];
        float prev = personConf[q];
        float mean = labelConfSum[i] / (float)labelSamples[i];
        float blended = mean + prev;
        if (prev > 0.0f) blended = blended * 0.5f;
        personConf[q] = blended;
    }
    minConf = 0.0f;
    maxConf = 2000.0f;

    // Label P (the last person's later files) has no portrait: its tenth vote
    // keeps the previous pick.
    if (labelHits[p] % 10 == 0 && p < (int)lookUpTable.size()) {
        currentPersonID = lookUpTable[p];
        currentPersonConf = personConf[currentPersonID];
    }
    if (currentPersonID < 0 || currentPersonID >= portraitCount) currentPersonID = 0;

    for (int q = 0; q < portraitCount; q++) grid.personHits[q] = personHits[q];

    for (int q = 0; q < portraitCount; q++) {
        if (personHits[q] > 100) {
            personLocked = true;
            lockedPerson = q;
        }
    }
}

void ofApp::lockedStep() {
    currentPersonID = lockedPerson;
    currentPersonConf = personConf[lockedPerson];
}

void ofApp::resetFaces() {
    std::cout << "resetFaces() " << std::endl;
    resetDone = true;
    tracker.reset();
    tracker.setHaarMinSize((float)haarMinSize.get());
    minConf = 10000000.0f;
    maxConf = -1.0f;
    for (int i = 0; i < labelSlots; i++) {
        labelHits[i] = 0;
        labelConfSum[i] = 0;
        labelSamples[i] = 0;
    }
}
