#pragma once
#include <memory>
#include <string>
#include <vector>

#include "ofParameter.h"
#include "ofxBaseGui.h"
#include "ofxSlider.h"
#include "ofxToggle.h"

// A titled column of controls, one per added parameter, in add order. The
// controls hold the parameters by address: add a parameter only from an
// object that outlives the group's use and never moves.
class ofxGuiGroup : public ofxBaseGui {
public:
    ofxGuiGroup();

    ofxGuiGroup* setup(const std::string& name = "", const std::string& filename = "settings.xml", float x = 10,
                       float y = 10);

    void add(ofParameter<int>& parameter);
    void add(ofParameter<float>& parameter);
    void add(ofParameter<bool>& parameter);

    // The control bound to the parameter with that label. An unknown label
    // is logged and answered with a detached control, so a caller's set-up
    // goes on.
    ofxFloatSlider& getFloatSlider(const std::string& label);
    ofxIntSlider& getIntSlider(const std::string& label);
    ofxToggle& getToggle(const std::string& label);

    std::size_t getNumControls() const { return controls_.size(); }
    ofxBaseGui* getControl(std::size_t i) { return i < controls_.size() ? controls_[i].get() : nullptr; }
    ofxBaseGui* getControl(const std::string& label);
    const std::string& getFilename() const { return filename_; }
    // The strip at the top that carries the name.
    ofRectangle getHeaderShape() const;

    void setPosition(float x, float y) override;
    void collectSettings(std::vector<ofxGuiSettings::Entry>& out) override;

    bool mouseMoved(const ofMouseEventArgs& a) override;
    bool mousePressed(const ofMouseEventArgs& a) override;
    bool mouseDragged(const ofMouseEventArgs& a) override;
    bool mouseReleased(const ofMouseEventArgs& a) override;
    bool keyPressed(const ofKeyEventArgs& a) override;

protected:
    void render() override;
    virtual void renderHeader();
    void layout();
    template <class C>
    C* find(const std::string& label);

    std::vector<std::unique_ptr<ofxBaseGui>> controls_;
    std::string filename_ = "settings.xml";
    bool isSetUp_ = false;
    float headerHeight_;
    float spacing_ = 1;
};
