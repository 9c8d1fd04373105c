#include "ofApp.h"

#include "buildInfo.h"

ofApp::~ofApp() = default;

void ofApp::setup() {
    // 1. Version label.
    versionNum = qmrBuildNumber() == 21 ? "v_21" : "v_22";
    if (qmrBuildNumber() != 21) ofLogNotice() << "versionNum " << versionNum;

    // 2. Display: moved first, so full screen lands on a display arranged to
    // the left of the main one where there is one.
    ofSetVerticalSync(true);
    ofSetWindowPosition(-500, 0);
    ofSetFullscreen(true);

    // 3. Portrait grid and picked-portrait view.
    grid.gridColumns = imageGrid::columnCount;
    grid.gridRows = imageGrid::rowCount;
    grid.setup(imageGrid::columnCount, imageGrid::rowCount);
    pickedPortrait.setup();

    // 4, 5. Panels and their saved values.
    setupPanels();
    loadPanels();

    // 6. Camera.
    setupCamera();

    // 7. Information fonts.
    loadInfoFonts();

    // 8. Easing fractions of the live portrait kept to 0..1.
    clampLiveZoom();

    // 9. The big grid rendered once, so the cell corners exist before the
    // first update; its cell geometry copied into the picked-portrait view.
    grid.updateFBO();
    pickedPortrait.setWidth(grid.getPortraitWidth());
    pickedPortrait.setHeight(grid.getPortraitHeight());
    pickedPortrait.setWidthMargin(grid.getPortraitWidthMargin());
    pickedPortrait.setHeightMargin(grid.getPortraitHeightMargin());

    // 10. Face recognition model, look-up table, face image.
    setupRecognizer();

    // 11. Face tracker and its worker, then the first vote reset.
    setupTracker();

    // 12. Live portrait image.
    allocateLivePortrait();

    // 13. Zoom-stage start values.
    setupZoomStages();

    // 14. Information text.
    loadInfoText();

    // 15. Last values; the intro's time starts here.
    lastFoundTime = ofGetElapsedTimef() - faceLostDuration;
    currentPersonID = 0;
    personLocked = false;
    previousLeftEye = ofVec2f(0, 0);
    introDuration = 10.0f;
    introStart = ofGetElapsedTimef();
}

void ofApp::update() {
    showFrameRate();
    applyLivePortraitSize();
    applyTrackerSettings();

    cam.update();
    cv::Mat frame;
    if (cam.isFrameNew() && prepareFrame(frame)) {
        tracker.update(ofxCv::toCv(camImage));
        if (tracker.getFound()) {
            trackFaceBranch();
            cutFaceAndPortrait(frame);
            if (personLocked)
                lockedStep();
            else
                recognitionPass();
            resetDone = false;
        } else {
            // The previous update's whole-second absence decides.
            if (faceLostTimeDiff > faceLostZoomWait) {
                easePortraitBack();
                if (!resetDone) resetFaces();
            }
            cutLivePortraitFrom(ofxCv::toCv(camImage));
            personLocked = false;
        }
        exclusionTest();
    }

    presenceTimers(tracker.getFound());
    zoomStages();
    easeZoomAndPan();
    grid.update();
    pickedPortrait.update();
}

void ofApp::exit() {
    // A rotation changed and changed back saves nothing.
    if (camRotateAmt != camRotateAtStart) saveGui();
    tracker.waitForThread(true, -1);
}

void ofApp::keyPressed(int) {}

void ofApp::mousePressed(int, int, int) {}
