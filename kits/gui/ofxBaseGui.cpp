/*
 * Supplies the look that new panel elements start with and the behaviour they share: frame-stamped
 * drawing, hit testing and the settings file round trip. The constructor copies one process-wide
 * set of defaults into the element, so changing them later leaves existing elements as they are.
 * Loading and saving gather entries through the virtual collectSettings() and use the same root
 * name, so a saved file is found again as long as the name stays the same.
 */
#include "ofxBaseGui.h"

#include "ofAppRunner.h"
#include "ofUtils.h"

namespace {
// The kit's own look: light text on a dark, slightly see-through ground.
struct Defaults {
    ofColor headerBackground{70, 70, 78, 255};
    ofColor background{28, 28, 32, 225};
    ofColor border{110, 110, 120, 255};
    ofColor fill{46, 132, 160, 255};
    ofColor text{235, 235, 235, 255};
    float width = 200;
    float height = 18;
};
// Built on first use, so elements constructed during another file's static initialisation still
// find the defaults ready.
Defaults& defaults() {
    static Defaults d;
    return d;
}
}  // namespace

ofxBaseGui::ofxBaseGui()
    : b_(0, 0, defaults().width, defaults().height),
      headerBackgroundColor_(defaults().headerBackground),
      backgroundColor_(defaults().background),
      borderColor_(defaults().border),
      fillColor_(defaults().fill),
      textColor_(defaults().text) {}

void ofxBaseGui::draw() {
    drawn_ = true;
    lastDrawFrame_ = ofGetFrameNum();
    render();
}

// An element drawn in frame 7 answers true in frames 7 and 8 and false from 9. drawn_ is needed
// because lastDrawFrame_ starts at 0, which would make a never drawn element look recent in frames
// 0 and 1.
bool ofxBaseGui::wasDrawnRecently() const { return drawn_ && ofGetFrameNum() - lastDrawFrame_ <= 1; }

void ofxBaseGui::setPosition(float x, float y) { b_.setPosition(x, y); }

bool ofxBaseGui::hits(float x, float y) const {
    return x >= b_.getMinX() && x < b_.getMaxX() && y >= b_.getMinY() && y < b_.getMaxY();
}

std::string ofxBaseGui::getSettingsRootName() const {
    return name_.empty() ? std::string("group") : ofxGuiSettings::escapeName(name_);
}

bool ofxBaseGui::loadFromFile(const std::string& filename) {
    std::vector<ofxGuiSettings::Entry> entries;
    collectSettings(entries);
    return ofxGuiSettings::load(ofToDataPath(filename, true), getSettingsRootName(), entries);
}

bool ofxBaseGui::saveToFile(const std::string& filename) {
    std::vector<ofxGuiSettings::Entry> entries;
    collectSettings(entries);
    return ofxGuiSettings::save(ofToDataPath(filename, true), getSettingsRootName(), entries);
}

void ofxBaseGui::setDefaultHeaderBackgroundColor(const ofColor& c) { defaults().headerBackground = c; }
void ofxBaseGui::setDefaultBackgroundColor(const ofColor& c) { defaults().background = c; }
void ofxBaseGui::setDefaultBorderColor(const ofColor& c) { defaults().border = c; }
void ofxBaseGui::setDefaultFillColor(const ofColor& c) { defaults().fill = c; }
void ofxBaseGui::setDefaultTextColor(const ofColor& c) { defaults().text = c; }
void ofxBaseGui::setDefaultWidth(float w) { defaults().width = w; }
void ofxBaseGui::setDefaultHeight(float h) { defaults().height = h; }
ofColor ofxBaseGui::getDefaultHeaderBackgroundColor() { return defaults().headerBackground; }
float ofxBaseGui::getDefaultWidth() { return defaults().width; }
float ofxBaseGui::getDefaultHeight() { return defaults().height; }
void ofxBaseGui::resetDefaults() { defaults() = Defaults(); }
