// The screen, composed every frame from the controller's state: draw() lays
// the layers back to front, each layer in a function of its own below.
#include "ofApp.h"

namespace {

struct IntroTexts {
    const char* title;
    const char* versionPrefix;
    const char* loading;
    const char* request1;
    const char* request2;
};

const IntroTexts introSpanish{"Quillmera", "versión ", "cargando", "Favor mover la cámara en ángulo",
                              "para alinear al espectador con la pantalla."};
const IntroTexts introEnglish{"Quillmere", "version ", "loading", "Please angle the camera so that viewers",
                              "are in line with the display."};

}  // namespace

void ofApp::draw() {
    ofBackground(255, 255);
    float t = ofGetElapsedTimef();
    if (introDuration > t - introStart) {
        drawIntro();  // alone: nothing else is drawn while it shows
        return;
    }
    if (liveFaceFound && showLivePortrait) drawLivePortrait();
    drawGrid();
    if (showCamera) drawCameraView();
    if (liveFaceFound) {
        drawPickedPortrait();
        drawInfoText(language);
    }
    if (showCamera) drawStatistics();
    if (showGui) drawPanels();
    drawStatusMarkers();
    if (showGui && camRotateAtStart % 2 != camRotateAmt % 2) drawRotationWarning();
}

// The title, the version, a loading bar that shrinks over the intro, the
// request to angle the camera, and the camera image with what is tracked in
// it. A language without texts of its own gets the English ones.
void ofApp::drawIntro() {
    const int W = ofGetWidth();
    const IntroTexts& tx = language == 0 ? introSpanish : introEnglish;
    ofPushMatrix();
    ofTranslate((float)(W / 2), 500);
    ofSetColor(0);
    auto centred = [this](const std::string& text, float y) {
        int width = (int)infoFont.stringWidth(text);
        infoFont.drawString(text, (float)(-(width / 2)), y);
    };
    centred(tx.title, -80);
    centred(std::string(tx.versionPrefix) + versionNum, -50);
    centred(tx.loading, -20);
    int h = (int)infoFont.stringWidth(tx.loading) / 2;
    float c = ofGetElapsedTimef();
    ofRect((float)(h + 70), -28, (float)(-(int)ofMap(c - introStart, 0, introDuration, 60, 0, false)), 2);
    int y3 = (int)(camImage.getHeight() + 60 - 20);
    centred(tx.request1, (float)y3);
    centred(tx.request2, (float)(y3 + 30));

    ofPushMatrix();
    ofTranslate(-0.5f * camImage.getWidth(), 0);
    ofSetColor(255);
    camImage.draw(0, 0);
    ofSetColor(255);
    ofNoFill();
    ofRect(livePortraitRect);
    if (tracker.getFound()) {
        tracker.draw(false);
        ofSetColor(255);
        ofNoFill();
        ofRect(faceBox);
    }
    ofPopMatrix();
    ofPopMatrix();
}

// The viewer's live portrait with the picked portrait's number over the
// face and the face's outline.
void ofApp::drawLivePortrait() {
    ofPushMatrix();
    ofTranslate((float)livePortrait_x, (float)livePortrait_y);
    ofSetColor(255, 255, 255, 255);
    livePortraitImage.draw(0, 0, (float)livePortrait_w, (float)livePortrait_h);
    // Camera-frame pixels to live-portrait pixels on screen.
    float Z = 1 / (livePortraitRect.height / livePortraitImage.getHeight());
    if (tracker.getFound()) drawLivePortraitLabels(Z);
    ofScale(Z, Z, 1);
    ofTranslate(-livePortraitRect.x, -livePortraitRect.y);
    drawLivePortraitOutline();
    ofPopMatrix();
}

// The pick and the model's distance at the face box's corner, over a grey
// shadow one pixel to the right.
void ofApp::drawLivePortraitLabels(float Z) {
    float a = (faceBox.x - livePortraitRect.x) * Z;
    float b = (faceBox.y - livePortraitRect.y) * Z;
    std::string first, second;
    if (language == 1) {
        first = "prediction # " + ofToString(currentPersonID);
        second = "confidence # " + ofToString(theFaceRecognizer.getConfidence());
    } else if (language == 0) {
        first = "prediccion # " + ofToString(currentPersonID);
        second = "confianza # " + ofToString(theFaceRecognizer.getConfidence());
    }
    if (language == 0 || language == 1) {
        ofSetColor(200, 200, 200, 255);
        ofDrawBitmapString(first, a + 1, b - 20);
        ofDrawBitmapString(second, a + 1, b - 5);
        ofSetColor(255, 255, 255, 255);
        ofDrawBitmapString(first, a, b - 20);
        ofDrawBitmapString(second, a, b - 5);
    }
}

// In camera-frame coordinates: the tracked face's outline, or the lost
// face's, fading over faceLostZoomWait seconds.
void ofApp::drawLivePortraitOutline() {
    if (tracker.getFound()) {
        faceOutlineAlpha = 255;
        ofSetColor(200, 200, 200, 255);
        ofNoFill();
        ofRect(faceBox);
        tracker.draw(false);
        ofTranslate(-0.2f, -0.2f);
        ofSetColor(255, 255, 255, (int)faceOutlineAlpha);
        ofRect(faceBox);
        tracker.draw(false);
        return;
    }
    float c = ofGetElapsedTimef();
    faceOutlineAlpha = ofMap(c - lastFoundTime, 0, faceLostZoomWait, 255, 0, false);
    ofPushStyle();
    ofEnableAlphaBlending();
    ofNoFill();
    ofSetColor(200, 200, 200, (int)faceOutlineAlpha);
    for (ofPolyline& outline : featureOutlines) outline.draw();
    ofRect(faceBox);
    ofTranslate(-0.2f, -0.2f);
    ofSetColor(255, 255, 255, (int)faceOutlineAlpha);
    for (ofPolyline& outline : featureOutlines) outline.draw();
    ofRect(faceBox);
    ofDisableAlphaBlending();
    ofPopStyle();
}

// The small band while a viewer is there, else the big grid with -gridPos
// at the window centre.
void ofApp::drawGrid() {
    const int W = ofGetWidth();
    const int H = ofGetHeight();
    ofPushMatrix();
    if (liveFaceFound) {
        ofTranslate(0, (float)smallGrid_y);
        grid.drawSmall(0, 0);
    } else {
        ofTranslate((float)(W / 2), (float)(H / 2));
        ofScale(zoom, zoom, 1);
        ofTranslate(gridPos.x, gridPos.y);
        ofSetColor(255);
        grid.draw(0, 0);
    }
    ofPopMatrix();
}

// The operator's camera view: the prepared frame with the tracked face,
// the model's own label and distance, and the face image under it.
void ofApp::drawCameraView() {
    ofPushMatrix();
    ofSetColor(255);
    camImage.draw(0, 0);
    tracker.draw(false);
    ofSetColor(255);
    ofNoFill();
    ofRect(livePortraitRect);
    if (tracker.getFound()) {
        ofSetColor(255);
        ofNoFill();
        ofRect(faceBox);
        int label = theFaceRecognizer.getPrediction();
        if (label > 0) {
            theFaceRecognizer.drawImageOfPerson(label, faceBox.x - 50, faceBox.y - 50, 50, 50);
            ofDrawBitmapString("prediction # " + ofToString(label), faceBox.x, faceBox.y - 70);
            ofDrawBitmapString("confidence # " + ofToString(theFaceRecognizer.getConfidence()), faceBox.x,
                               faceBox.y - 50);
        }
    }
    ofSetColor(255);
    faceImage.draw(0, (float)camHeight);
    ofPopMatrix();
}

// The picked portrait with its names.
void ofApp::drawPickedPortrait() {
    int i = currentPersonID;
    ofVec3f pos((float)pickedPortrait_x, (float)pickedPortrait_y, 0);
    pickedPortrait.drawOnePortrait(grid.fullImages[i], i, pos, pickedP_scaler);
    pickedPortrait.drawOneBigFont(i, pos, pickedP_scaler, grid.getFirstName(i), grid.getLastName(i));
}

// Votes and summed distances per label along the bottom, thumbnails of the
// voted labels from (640, 0).
void ofApp::drawStatistics() {
    const int W = ofGetWidth();
    const int H = ofGetHeight();
    ofNoFill();
    int persons = theFaceRecognizer.getUniquePersonCount();
    if (persons > 0) {
        float bw = (float)W / (float)persons;
        for (int i = 0; i < theFaceRecognizer.getUniquePersonCount(); i++) {
            ofSetColor(0);
            ofRect(i * bw, (float)(H - 100), bw, (float)-labelHits[i]);
            ofRect(i * bw, (float)(H - 40), bw, ofNormalize(labelConfSum[i], minConf, maxConf) * 40);
            ofSetColor(255);
            theFaceRecognizer.drawImageOfPerson(i, i * bw, (float)(H - 80), bw, bw);
        }
    }
    ofSetColor(255);
    ofPushMatrix();
    ofTranslate(640, 0);
    float x = 0, y = 0;
    for (int i = 0; i < theFaceRecognizer.getUniquePersonCount(); i++) {
        if (labelHits[i] <= 0) continue;
        theFaceRecognizer.drawImageOfPerson(i, x, y, 50, 50);
        x = x + 50;
        if (x > 500) {
            x = 0;
            y = y + 50;
        }
    }
    ofPopMatrix();
}

// The panels (drawn in their own order, not the save order) and the
// model's status line.
void ofApp::drawPanels() {
    const int H = ofGetHeight();
    gui_main.draw();
    gui_usbCam.draw();
    gui_livePortrait.draw();
    gui_tracking.draw();
    gui_image.draw();
    gui_grid.draw();
    gui_gridMovement.draw();
    gui_infoText.draw();
    ofSetColor(0);
    ofDrawBitmapString("used method " + theFaceRecognizer.getMethodName() + " with " +
                           ofToString(theFaceRecognizer.getUniquePersonCount()) + " people",
                       10, (float)(H - 155));
}

// A face is tracked; the pick is locked.
void ofApp::drawStatusMarkers() {
    const int H = ofGetHeight();
    ofFill();
    ofSetColor(0);
    if (tracker.getFound()) ofRect(0, (float)(H - 5), 5, 5);
    if (personLocked) ofRect(15, (float)(H - 5), 5, 5);
}

// The camera turned between portrait and landscape since start: the frame
// keeps its start-up shape until the program is restarted.
void ofApp::drawRotationWarning() {
    const int H = ofGetHeight();
    ofSetColor(255, 0, 0);
    infoFontBold.drawString("You selected a new camera rotation value.", 40, (float)(H / 2));
    infoFontBold.drawString("Pleas exit the software and restart it, only then will the new setting take effect.",
                            40, (float)(H / 2 + 30));
}
