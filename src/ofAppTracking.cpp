// The tracker's settings, the face branch's outlines and eye centres, and
// the exclusion points of a face that stays motionless.
#include <cmath>
#include <iostream>

#include "ofApp.h"

void ofApp::setupTracker() {
    tracker.setup();
    tracker.startThread(true);
    resetDone = false;
    resetFaces();
}

void ofApp::applyTrackerSettings() {
    if (attempts != appliedAttempts) {
        appliedAttempts = attempts;
        tracker.setAttempts(attempts);
        std::cout << "faceTracker_attempts " << attempts.get() << std::endl;
    }
    if (iterrations != appliedIterations) {
        appliedIterations = iterrations;
        tracker.setIterations(iterrations);
        std::cout << "faceTracker_iterrations " << iterrations.get() << std::endl;
    }
    // A value that is not a number differs from everything, itself included.
    if (tolerance.get() != appliedTolerance) {
        appliedTolerance = tolerance;
        tracker.setTolerance(tolerance);
        std::cout << "faceTracker_tolerance " << tolerance.get() << std::endl;
    }
    applyInfoFontSize();
    if (haarMinSize != appliedHaarMinSize) {
        appliedHaarMinSize = haarMinSize;
        tracker.setHaarMinSize((float)haarMinSize.get());
    }
}

void ofApp::trackFaceBranch() {
    // Left eye, right eye, left and right eyebrow, nose bridge, nose base,
    // inner mouth, outer mouth, jaw.
    static const int features[9] = {2, 3, 0, 1, 9, 10, 8, 7, 6};
    for (int i = 0; i < 9; i++) featureOutlines[i] = tracker.getImageFeature((ofxFaceTracker::Feature)features[i]);

    ofVec3f left = featureOutlines[0].getCentroid2D();
    ofVec3f right = featureOutlines[1].getCentroid2D();
    leftEyeCentre = ofVec2f(left.x, left.y);
    rightEyeCentre = ofVec2f(right.x, right.y);

    float dx = previousLeftEye.x - leftEyeCentre.x;
    float dy = previousLeftEye.y - leftEyeCentre.y;
    eyeMovement = std::sqrt(dx * dx + dy * dy);
    previousLeftEye = leftEyeCentre;
}

void ofApp::exclusionTest() {
    // Off for 0 or less, and for a value that is not a number.
    if (!(exclusionDuration.get() > 0)) return;
    if (eyeMovement >= 0 && eyeMovement < 1.0f) {
        float t1 = ofGetElapsedTimef();
        if (t1 - exclusionStart > exclusionDuration) {
            float t2 = ofGetElapsedTimef();
            double still = (double)(t2 - exclusionStart);
            if (still < (double)exclusionDuration.get() + 0.1) {
                exclusionPoints.push_back(leftEyeCentre);
                exclusionPoints.push_back(rightEyeCentre);
            }
        }
    } else {
        exclusionStart = ofGetElapsedTimef();
    }
}
