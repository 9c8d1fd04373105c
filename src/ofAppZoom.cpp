// Whether a viewer is present (two hysteresis timers), and the zoom-stage
// program over the big grid with its eased zoom and pan.
#include <cmath>
#include <iostream>

#include "ofApp.h"

void ofApp::setupZoomStages() {
    goToID = 0;
    nextZoomStage = 1;
    zoomStage = -1;
}

void ofApp::presenceTimers(bool found) {
    faceLostTimeDiff = ofGetElapsedTimef() - lastFoundTime;
    faceFoundTimeDiff = ofGetElapsedTimef() - lastLostTime;
    float t = ofGetElapsedTimef();
    if (found) {
        lastFoundTime = t;
        if (faceFoundTimeDiff > faceFoundDuration * 0.5f && !liveFaceFound) {
            liveFaceFound = true;
            zoomStage = 4;
            nextZoomStage = 4;
            std::cout << "zoomStage " << zoomStage.get() << std::endl;
        }
    } else {
        lastLostTime = t;
    }
    if (faceLostTimeDiff > faceLostDuration && liveFaceFound) {
        liveFaceFound = false;
        zoomStage = 2;
        nextZoomStage = 2;
    }
    // Whole seconds (halves away from zero) for the panel, the settings file
    // and the next update's live-portrait test.
    faceLostTimeDiff = std::round(faceLostTimeDiff.get());
    faceFoundTimeDiff = std::round(faceFoundTimeDiff.get());
}

void ofApp::zoomStages() {
    if (ofGetElapsedTimef() - stageStart > stageDuration) zoomStage = nextZoomStage;

    float w = (float)grid.getPortraitWidth();
    float h = (float)grid.getPortraitHeight();
    // What every stage block ends with: its timer, where the view settles,
    // the border copies, and the hold until the timer expires.
    auto beginStage = [&](float duration, ofVec3f offset, ofVec3f centreOffset, bool borderCopies, int next) {
        stageStart = ofGetElapsedTimef();
        stageDuration = duration;
        gridOffset = offset;
        gridCentreOffset = centreOffset;
        grid.setDrawExtra(borderCopies);
        zoomStage = -1;
        nextZoomStage = next;
    };
    const ofVec3f cellCentre(0.5f * w, 0.5f * h, 0);
    const ofVec3f none(0, 0, 0);

    if (zoomStage == 1) {
        std::cout << "go to all the way zoomed in; i.e. super big portrait of student" << std::endl;
        zoomTarget = defaultZoom_in;
        zoomStep = zoomIn_oneStep;
        // 100 grid units below the cell's centre: the portrait sits higher.
        beginStage(10, ofVec3f(0.5f * w, 0.5f * h + 100, 0), none, true, 2);
    }
    if (zoomStage == 2) {
        zoomTarget = defaultZoom_mid;
        zoomStep = zoomMid_oneStep;
        beginStage(5, cellCentre, none, true, 3);
    }
    if (zoomStage == 3) {
        std::cout << "go to new student" << std::endl;
        goToID = (int)ofRandom((float)grid.getNumberOfImages());
        beginStage(5, cellCentre, none, true, 1);
    }
    if (zoomStage == 4) {
        std::cout << "go to overview; i.e see all portraits" << std::endl;
        goToID = 0;
        zoomTarget = defaultZoom_out;
        zoomStep = zoomOut_oneStep;
        beginStage(4, none, ofVec3f(0.5f * ofGetWidth(), 0.5f * ofGetHeight(), 0), false, -1);
    }
}

void ofApp::easeZoomAndPan() {
    zoom = zoom - (zoom - zoomTarget) * zoomStep;
    ofVec3f cell = grid.getPortraitPos(goToID);
    ofVec3f centre = zoom == 0 ? gridCentreOffset
                               : ofVec3f(gridCentreOffset.x / zoom, gridCentreOffset.y / zoom, gridCentreOffset.z / zoom);
    ofVec3f target(-cell.x - gridOffset.x - centre.x, -cell.y - gridOffset.y - centre.y, 0);
    // The overview snaps the pan, so portrait 0's cell corner stays at the
    // window's corner while the zoom eases out.
    float f = zoomTarget == defaultZoom_out.get() ? 1.0f : grid_tweenStepping.get();
    gridPos.x = gridPos.x - (gridPos.x - target.x) * f;
    gridPos.y = gridPos.y - (gridPos.y - target.y) * f;
    gridPos.z = gridPos.z - (gridPos.z - target.z) * f;
}
