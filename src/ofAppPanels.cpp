// The control panels: every adjustable value of the installation, its
// default and range, and the settings files the panels keep them in.
#include <iostream>
#include <string>
#include <variant>
#include <vector>

#include "ofApp.h"

namespace {

// A slider's row of the panel table: its parameter, label, default, range
// and the fine step of the arrow keys (0: the kit's step of 1).
template <class T>
struct Slider {
    ofParameter<T>* parameter;
    const char* label;
    T value, min, max;
    float fine;
};
// A toggle's row: its parameter, label and default.
struct Toggle {
    ofParameter<bool>* parameter;
    const char* label;
    bool value;
};

// Keeps the row's numbers in the parameter's own type, so a float row can be
// written with whole numbers.
template <class T>
struct Same {
    using type = T;
};

template <class T>
Slider<T> slider(ofParameter<T>& p, const char* label, typename Same<T>::type value, typename Same<T>::type min,
                 typename Same<T>::type max, float fine = 0) {
    return {&p, label, value, min, max, fine};
}

Toggle toggle(ofParameter<bool>& p, const char* label, bool value) { return {&p, label, value}; }

// Each parameter gets its label, its default (through the parameter) and its
// range as it is added, so every one has its default before a file is read.
template <class T>
void addTo(ofxPanel& panel, const Slider<T>& s) {
    s.parameter->set(s.label, s.value, s.min, s.max);
    panel.add(*s.parameter);
    if (s.fine > 0) panel.getFloatSlider(s.label).setFineStep(s.fine);
}

void addTo(ofxPanel& panel, const Toggle& t) {
    t.parameter->set(t.label, t.value);
    panel.add(*t.parameter);
}

// Each panel's settings file in the data folder, in save order.
const struct {
    ofxPanel ofApp::*panel;
    const char* file;
} settingsFiles[] = {
    {&ofApp::gui_main, "gui_main.xml"},
    {&ofApp::gui_livePortrait, "gui_livePortrait.xml"},
    {&ofApp::gui_usbCam, "gui_usbCam.xml"},
    {&ofApp::gui_tracking, "gui_tracking.xml"},
    {&ofApp::gui_image, "gui_image.xml"},
    {&ofApp::gui_grid, "gui_grid.xml"},
    {&ofApp::gui_gridMovement, "gui_gridMovement.xml"},
    {&ofApp::gui_infoText, "gui_infoText.xml"},
};

}  // namespace

struct ofApp::PanelTableEntry {
    ofxPanel* panel;
    std::string name;
    float x, y;
    std::vector<std::variant<Slider<int>, Slider<float>, Toggle>> rows;
};

std::vector<ofApp::PanelTableEntry> ofApp::panelTable() {
    const int W = ofGetWidth();
    const int H = ofGetHeight();
    const int lastPortrait = imageGrid::portraitCount - 1;
    return {
        {&gui_main, "QMR " + versionNum, 10, 20, {slider(fps, "fps", 0, 0, 120)}},
        {&gui_tracking, "tracking", 220, 20,
         {toggle(showCamera, "showCamera", true),
          toggle(mirror, "mirror", false),
          toggle(flip, "flip", false),
          slider(camRotateAmt, "rotate cam", 1, 0, 3),
          slider(haarMinSize, "haarMinSize", 50, 0, 2000),
          slider(iterrations, "iterrations", 10, 1, 25),
          slider(attempts, "attempts", 1, 1, 4),
          slider(tolerance, "tolerance", 0.1f, 0.1f, 1.0f, 0.1f),
          toggle(liveFaceFound, "liveFaceFound", false),
          slider(faceLostDuration, "faceLostDuration", 5, 1, 30),
          slider(faceLostZoomWait, "faceLostZoomWait", 1, 0, 30),
          slider(faceLostTimeDiff, "faceLostTimeDiff", 5, 1, 30),
          slider(faceFoundDuration, "faceFoundDuration", 5, 1, 30),
          slider(faceFoundTimeDiff, "faceFoundTimeDiff", 5, 1, 30),
          slider(exclusionDuration, "exclusionDuration", 20, 0, 100)}},
        {&gui_livePortrait, "live portrait", 430, 20,
         {toggle(showLivePortrait, "showLivePortrait", true),
          slider(livePortrait_x, "livePortrait_x", W / 2, 0, W),
          slider(livePortrait_y, "livePortrait_y", H / 2, 0, 1200),
          slider(livePortrait_w, "livePortrait_w", H / 2, 0, W),
          slider(livePortrait_h, "livePortrait_h", H / 2, 0, H),
          slider(horizPadding, "horizPadding", 40, 0, 80),
          slider(liveZoomIn, "liveZoomIn", 0.1f, 0, 1, 0.001f),
          slider(liveZoomOut, "liveZoomOut", 0.1f, 0, 1, 0.001f)}},
        {&gui_grid, "grid", 640, 20,
         {slider(grid.font_y, "font_y", 0, 0, 900),
          slider(grid.font_size, "font_size", 50, 0, 60),
          slider(grid.font_lineHeight, "font_lineHeight", 10, 0, 100),
          slider(grid.font_ySmall, "font_ySmall", 0, 0, 900),
          slider(grid.font_sizeSmall, "font_sizeSmall", 20, 0, 60),
          slider(grid.font_lineHeightSmall, "font_lineHeightSmall", 10, 0, 100),
          slider(smallGrid_y, "smallGrid_y", 850, 0, H)}},
        {&gui_gridMovement, "gridMovement", 850, 20,
         {slider(goToID, "goToID", 0, 0, lastPortrait),
          slider(zoomStage, "zoomStage", 0, 0, 5),
          slider(gridSwitch_duration, "gridSwitch_duration", 5, 1, 20, 0.01f),
          slider(grid_tweenStepping, "grid_tweenStepping", 0.02f, 0.001f, 0.04f, 0.001f),
          slider(defaultZoom_in, "defaultZoom_in", 2.43f, 0.1f, 3.0f, 0.01f),
          slider(zoomIn_oneStep, "zoomIn_oneStep", 0.01f, 0.001f, 0.05f, 0.001f),
          slider(defaultZoom_mid, "defaultZoom_mid", 0.8125f, 0.1f, 2.0f, 0.01f),
          slider(zoomMid_oneStep, "zoomMid_oneStep", 0.01f, 0.001f, 0.05f, 0.001f),
          slider(defaultZoom_out, "defaultZoom_out", 0.2075f, 0.1f, 2.0f, 0.01f),
          slider(zoomOut_oneStep, "zoomOut_oneStep", 0.01f, 0.001f, 1.0f, 0.001f)}},
        {&gui_image, "picked portrait", 10, 370,
         {slider(pickedPortrait_x, "pickedPortrait_x", 0, -500, W),
          slider(pickedPortrait_y, "pickedPortrait_y", H / 2, 0, H),
          slider(pickedP_scaler, "pickedP_scaler", 1.0f, 0.3f, 3.0f, 0.001f),
          slider(pickedPortrait.bigFont_y, "bigFont_y", 100, 0, 1000),
          slider(pickedPortrait.bigFontSize, "bigFontSize", 20, 0, 60),
          slider(pickedPortrait.bigFont_lineHeight, "bigFont_lineHeight", 10, 0, 100)}},
        {&gui_infoText, "info text", 220, 370,
         {slider(infoText_x, "infoText_x", W / 2, 0, W),
          slider(infoText_y, "infoText_y", H / 2, 0, H),
          slider(infoText_fontSize, "infoText_fontSize", 10, 0, 100),
          slider(infoText_lineHeight, "infoText_lineHeight", 10, 0, 100),
          slider(language, "language", 0, 0, 1)}},
    };
}

void ofApp::setupPanels() {
    // Reaches only the controls constructed from here on; the panels
    // themselves were built with the controller and keep the kit's colour.
    ofxBaseGui::setDefaultHeaderBackgroundColor(ofColor(255, 0, 0, 255));
    for (const PanelTableEntry& p : panelTable()) {
        p.panel->setup(p.name, "settings.xml", 10, 10);
        p.panel->setPosition(p.x, p.y);
        for (const auto& row : p.rows) std::visit([&](const auto& r) { addTo(*p.panel, r); }, row);
    }
}

std::string ofApp::settingsFile(const ofxPanel& panel) const {
    for (const auto& f : settingsFiles)
        if (&(this->*f.panel) == &panel) return f.file;
    return std::string();
}

void ofApp::loadPanels() {
    std::cout << "load gui" << std::endl;
    // In load order; gui_usbCam is never loaded.
    for (ofxPanel* p : {&gui_main, &gui_grid, &gui_gridMovement, &gui_livePortrait, &gui_tracking, &gui_image,
                        &gui_infoText})
        p->loadFromFile(settingsFile(*p));

    // The installation always starts with its screen clean, whatever was
    // saved while an operator worked on it.
    showGui = false;
    showCamera = false;
    ofHideCursor();
    std::cout << "done load gui" << std::endl;
}

void ofApp::clampLiveZoom() {
    liveZoomIn = ofClamp(liveZoomIn, 0, 1);
    liveZoomOut = ofClamp(liveZoomOut, 0, 1);
}

void ofApp::saveGui() {
    for (const auto& f : settingsFiles) (this->*f.panel).saveToFile(f.file);
}
