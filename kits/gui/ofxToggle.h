#pragma once
#include "ofParameter.h"
#include "ofxBaseGui.h"

// A check box bound to a bool parameter; a click switches it.
class ofxToggle : public ofxBaseGui {
public:
    ofxToggle(ofParameter<bool>& parameter, float width, float height);

    ofParameter<bool>& getParameter() { return *parameter_; }
    void collectSettings(std::vector<ofxGuiSettings::Entry>& out) override;

    bool mousePressed(const ofMouseEventArgs& a) override;
    bool mouseReleased(const ofMouseEventArgs& a) override;

protected:
    void render() override;

private:
    ofParameter<bool>* parameter_;
};
