// Camera choice at start and the preparation of every new frame: turned,
// flipped, marked with the exclusion dots and uploaded as camImage.
#include <iostream>

#include "buildInfo.h"
#include "ofApp.h"

int ofApp::chooseCamera(const std::vector<ofVideoDevice>& devices, int build) {
    int choice = 0;
    if (build == 21) {
        if (devices.size() < 2) return 0;
        std::cout << "found more than one camera" << std::endl;
        for (std::size_t i = 0; i < devices.size(); i++) {
            const ofVideoDevice& d = devices[i];
            std::cout << d.id << ": " << d.deviceName;
            if (!d.bAvailable) {
                std::cout << " - unavailable " << std::endl;
                continue;
            }
            if (ofSplitString(d.deviceName, " ", false, false)[0] != "FaceTime") {
                std::cout << "found a cemra that is not a FaceTime camera; i.e. not a build in camera" << std::endl;
                choice = (int)i;
            }
            std::cout << std::endl;
        }
        return choice;
    }

    ofLogNotice() << "found " << devices.size() << " cameras attached";
    for (std::size_t i = 0; i < devices.size(); i++) {
        const ofVideoDevice& d = devices[i];
        std::cout << d.id << ": " << d.deviceName;
        if (!d.bAvailable) {
            std::cout << " - unavailable " << std::endl;
        } else if (ofIsStringInString(d.deviceName, "FaceTime")) {
            std::cout << std::endl;
        } else {
            std::cout << "found a camera that is not a FaceTime camera; i.e. not a build in camera" << std::endl;
            choice = (int)i;
        }
    }
    return choice;
}

void ofApp::setupCamera() {
    camRotateAtStart = camRotateAmt;
    camWidth = 640;
    camHeight = 480;

    int build = qmrBuildNumber();
    if (build != 21) ofLogNotice() << "list all devices";
    int choice = chooseCamera(cam.listDevices(), build);
    cam.setDeviceID(choice);
    cam.initGrabber(camWidth, camHeight, true);

    std::cout << "camRotateAmt " << camRotateAmt.get() << std::endl;
    if ((camRotateAmt.get() | 2) == 3) {
        std::cout << "camera in portrait mode with" << std::endl;
        std::swap(camWidth, camHeight);
    }
    rotPixels.allocate(camWidth, camHeight, OF_IMAGE_COLOR);
    camImage.allocate(camWidth, camHeight, OF_IMAGE_COLOR);
}

void ofApp::showFrameRate() {
    ofSetWindowTitle(ofToString(ofGetFrameRate()));
    fps = (int)ofGetFrameRate();
}

bool ofApp::prepareFrame(cv::Mat& frame) {
    cam.getPixelsRef().rotate90To(rotPixels, camRotateAmt);
    // The matrix keeps the start-up shape even when the rotation moved to the
    // other orientation (the picture is then garbled until a restart, and the
    // panels warn); it must never span more bytes than the turned frame holds.
    if (rotPixels.getNumChannels() != 3 ||
        rotPixels.size() < (std::size_t)camWidth * (std::size_t)camHeight * 3)
        return false;
    frame = cv::Mat(camHeight, camWidth, CV_8UC3, rotPixels.getData());

    if (mirror && flip)
        ofxCv::flip(frame, frame, -1);
    else if (mirror)
        ofxCv::flip(frame, frame, 0);
    else if (flip)
        ofxCv::flip(frame, frame, 1);

    for (const ofVec2f& p : exclusionPoints)
        cv::circle(frame, cv::Point((int)p.x, (int)p.y), 2, cv::Scalar(255, 255, 255), -1, 8, 0);

    // camImage takes the prepared buffer itself rather than a copy of it:
    // the frame matrix then lies over camImage's pixels, and the next
    // frame is turned into the buffer camImage gave back. Only a frame of
    // another shape than camImage's (the rotation moved to the other
    // orientation) is copied, taking the matrix's shape.
    ofPixels& shown = camImage.getPixelsRef();
    if (shown.getWidth() == camWidth && shown.getHeight() == camHeight && shown.getNumChannels() == 3 &&
        rotPixels.getWidth() == camWidth && rotPixels.getHeight() == camHeight)
        shown.swap(rotPixels);
    else
        ofxCv::copy(frame, camImage);
    camImage.update();
    return true;
}
