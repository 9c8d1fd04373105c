#include "ofxToggle.h"

#include <cmath>

#include "ofGraphics.h"

ofxToggle::ofxToggle(ofParameter<bool>& parameter, float width, float height) : parameter_(&parameter) {
    name_ = parameter.getName();
    b_.width = width;
    b_.height = height;
}

void ofxToggle::collectSettings(std::vector<ofxGuiSettings::Entry>& out) {
    ofParameter<bool>* p = parameter_;
    out.push_back({ofxGuiSettings::escapeName(p->getName()), [p] { return ofxGuiSettings::valueText(p->get()); },
                   [p](const std::string& text) {
                       bool v = false;
                       if (!ofxGuiSettings::readValue(text, v)) return false;
                       *p = v;
                       return true;
                   }});
}

bool ofxToggle::mousePressed(const ofMouseEventArgs& a) {
    if (!wasDrawnRecently() || !hits(a.x, a.y)) return false;
    *parameter_ = !parameter_->get();
    return true;
}

bool ofxToggle::mouseReleased(const ofMouseEventArgs& a) { return wasDrawnRecently() && hits(a.x, a.y); }

void ofxToggle::render() {
    ofPushStyle();
    ofEnableAlphaBlending();
    ofFill();
    ofSetColor(backgroundColor_);
    ofRect(b_);
    float box = b_.height - 6;
    float bx = b_.x + 4, by = b_.y + 3;
    if (parameter_->get()) {
        ofSetColor(fillColor_);
        ofRect(bx, by, box, box);
    }
    ofNoFill();
    ofSetColor(textColor_);
    ofRect(bx, by, box, box);
    ofFill();
    ofDrawBitmapString(name_, bx + box + 6, b_.y + std::round(b_.height * 0.5f + 4.5f));
    ofPopStyle();
}
