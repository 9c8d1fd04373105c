#pragma once
#include <string>
#include <vector>

#include <opencv2/core.hpp>

#include "imageGrid.h"
#include "ofMain.h"
#include "ofxCv.h"
#include "ofxFTGL.h"
#include "ofxFaceRecognizer.h"
#include "ofxFaceTrackerThreaded.h"
#include "ofxGui.h"
#include "oneImage.h"

// The installation controller. The frame owns the one instance and calls
// setup once, update and draw every frame, the handlers between frames and
// exit at the end. Members are declared in the order the installation
// relies on (construction in this order, destruction in reverse). It is
// created by value-initialisation, so every plain member starts at 0 or
// false; the in-class initialisers say the same for readers.
class ofApp : public ofBaseApp {
public:
    ~ofApp() override;

    void setup() override;
    void update() override;
    void draw() override;
    void exit() override;

    void keyPressed(int key) override;
    void keyReleased(int key) override;
    void mousePressed(int x, int y, int button) override;
    void mouseReleased(int x, int y, int button) override;

    // Writes all eight panel settings files, in save order.
    void saveGui();
    // The panel's settings file in the data folder.
    std::string settingsFile(const ofxPanel& panel) const;
    // Clears the label votes and restarts the tracker's detection.
    void resetFaces();
    // Square integer box around the points: minimum corner, maximum corner,
    // centre (z = 0).
    std::vector<ofVec3f> getMinimumBoundingBox(std::vector<ofVec2f> points);
    // The box widened by pad, of the given height/width ratio, centred on the
    // box and moved (and when too tall shrunk) into a maxW x maxH frame.
    ofRectangle getBiggerBox(ofRectangle box, int pad, float ratio, int maxW, int maxH);
    // current moved toward target by amount, each value clamped to the frame.
    ofRectangle growRect(ofRectangle current, ofRectangle target, float amount, float maxW, float maxH);
    // The three-line information text of the language (0 Spanish, 1 English).
    void drawInfoText(int language);

    // The camera chosen from a device list by this build's rule, with the
    // device lines printed on the way.
    static int chooseCamera(const std::vector<ofVideoDevice>& devices, int build);

    // The training set the face recognition model reads: its first 2319
    // images, of at most 230 persons. The votes keep one slot for each face
    // label, 0 to the person count.
    static constexpr int trainingImageCount = 2319;
    static constexpr int maxPersons = 230;
    static constexpr int labelSlots = maxPersons + 1;

    // --- members, in declaration order -----------------------------------
    std::string versionNum;
    ofVideoGrabber cam;
    ofxFaceTrackerThreaded tracker;
    ofImage camImage;
    ofPixels rotPixels;
    ofParameter<int> camRotateAmt;
    int camRotateAtStart = 0;
    bool showGui = false;
    ofParameter<bool> showCamera;
    ofxPanel gui_main, gui_usbCam, gui_tracking, gui_image, gui_grid, gui_livePortrait, gui_gridMovement,
        gui_infoText;
    ofParameter<int> fps;
    ofxFTGLFont infoFontBold, infoFont;
    int camHeight = 0, camWidth = 0;
    ofRectangle faceBox;
    ofImage faceImage;
    ofParameter<bool> mirror, flip;
    ofParameter<int> iterrations, attempts;
    ofParameter<float> tolerance;
    int appliedIterations = 0, appliedAttempts = 0;
    float appliedTolerance = 0;
    ofParameter<int> haarMinSize;
    int appliedHaarMinSize = 0;
    ofParameter<bool> liveFaceFound;
    ofParameter<float> faceLostDuration, faceLostZoomWait, faceFoundDuration, faceLostTimeDiff, faceFoundTimeDiff;
    float lastFoundTime = 0, lastLostTime = 0;
    std::vector<ofVec2f> exclusionPoints;
    ofVec2f previousLeftEye;
    ofVec2f leftEyeCentre, rightEyeCentre;
    ofParameter<float> exclusionDuration;
    float exclusionStart = 0;
    ofPolyline featureOutlines[9];
    float faceOutlineAlpha = 0;
    float eyeMovement = 0;
    bool resetDone = false;
    ofImage livePortraitImage;
    ofRectangle livePortraitRect;
    ofParameter<int> horizPadding;
    float liveAspect = 0;
    ofParameter<bool> showLivePortrait;
    ofParameter<int> livePortrait_x, livePortrait_y, livePortrait_w, livePortrait_h;
    int appliedPortraitWidth = 0, appliedPortraitHeight = 0;
    ofParameter<float> liveZoomIn, liveZoomOut;
    ofRectangle fullCropRect;
    // The live portrait image's height at its first allocation; in no panel.
    ofParameter<int> livePortraitStartHeight;
    oneImage pickedPortrait;
    int currentPersonID = 0;
    ofParameter<int> pickedPortrait_x, pickedPortrait_y;
    ofParameter<float> pickedP_scaler;
    float currentPersonConf = 0;
    std::vector<int> lookUpTable;
    ofxFaceRecognizer theFaceRecognizer;
    int labelHits[labelSlots] = {};
    float labelConfSum[labelSlots] = {};
    int labelSamples[labelSlots] = {};
    float minConf = 0, maxConf = 0;
    int personHits[imageGrid::portraitCount] = {};
    float personConf[imageGrid::portraitCount] = {};
    bool personLocked = false;
    int lockedPerson = 0;
    std::vector<std::string> infoTextLines;
    ofParameter<int> infoText_y, infoText_x, infoText_lineHeight, infoText_fontSize, language;
    int lastInfoFontSize = 0;
    imageGrid grid;
    ofParameter<int> goToID;
    ofVec3f gridPos, gridOffset, gridCentreOffset;
    ofParameter<float> gridSwitch_duration;
    ofParameter<float> grid_tweenStepping;
    ofParameter<int> smallGrid_y;
    ofParameter<float> zoomIn_oneStep, zoomMid_oneStep, zoomOut_oneStep, defaultZoom_out, defaultZoom_in,
        defaultZoom_mid;
    ofParameter<int> zoomStage;
    int nextZoomStage = 0;
    float zoomTarget = 0, zoom = 0, stageStart = 0, stageDuration = 0, zoomStep = 0;
    float introDuration = 0, introStart = 0;
    int lastClickMillis = 0;

    // --- the steps of setup and update, each in the file of its concern ---
    // panels (ofAppPanels.cpp)
    // One panel of the table: its name, position and parameter rows.
    struct PanelTableEntry;
    // The panels in set-up order, each with its parameters in add order.
    std::vector<PanelTableEntry> panelTable();
    void setupPanels();
    void loadPanels();
    void clampLiveZoom();
    // camera and tracking (ofAppCamera.cpp, ofAppTracking.cpp)
    void setupCamera();
    void showFrameRate();
    // Turns, flips and marks the newest camera frame into camImage; frame is
    // then a header over the same pixels as camImage (laid over rotPixels,
    // whose buffer camImage then takes). False when the frame cannot be laid
    // out.
    bool prepareFrame(cv::Mat& frame);
    void setupTracker();
    void applyTrackerSettings();
    void trackFaceBranch();
    void exclusionTest();
    // live portrait (ofAppLivePortrait.cpp)
    void allocateLivePortrait();
    void applyLivePortraitSize();
    void cutFaceAndPortrait(const cv::Mat& frame);
    void easePortraitBack();
    void cutLivePortraitFrom(const cv::Mat& source);
    // votes (ofAppVotes.cpp)
    void setupRecognizer();
    void recognitionPass();
    // One answer of the model counted: votes, portrait sums, pick and lock.
    void countVote(int label, double distance);
    void lockedStep();
    // presence and zoom stages (ofAppZoom.cpp)
    void setupZoomStages();
    // found: whether the tracker's last published result holds a face.
    void presenceTimers(bool found);
    void zoomStages();
    void easeZoomAndPan();
    // information text (ofAppInfoText.cpp)
    void loadInfoFonts();
    void applyInfoFontSize();
    void loadInfoText();

private:
    // The screen's layers (ofAppDraw.cpp), in the order draw() lays them.
    void drawIntro();
    void drawLivePortrait();
    void drawLivePortraitLabels(float Z);
    void drawLivePortraitOutline();
    void drawGrid();
    void drawCameraView();
    void drawPickedPortrait();
    void drawStatistics();
    void drawPanels();
    void drawStatusMarkers();
    void drawRotationWarning();
};
