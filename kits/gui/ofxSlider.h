#pragma once
#include "ofParameter.h"
#include "ofxBaseGui.h"

// A slider bound to an int or float parameter. Dragging sets the value from
// the pointer's place in the range; while the pointer rests over it, the
// left and right arrow keys step the value by the fine step (1 where none is
// set, and always 1 for ints). Values outside the range, from a file or from
// code, are shown as they are; only the slider's own moves clamp.
template <class T>
class ofxSlider : public ofxBaseGui {
public:
    ofxSlider(ofParameter<T>& parameter, float width, float height);

    // The amount the arrow keys move the value; 0 or less: 1.
    void setFineStep(float step) { fineStep_ = step; }
    float getFineStep() const { return fineStep_; }
    float getStep() const;

    ofParameter<T>& getParameter() { return *parameter_; }
    T getMin() const { return parameter_->getMin(); }
    T getMax() const { return parameter_->getMax(); }
    // The pointer's last position is over the slider and the slider was
    // drawn in this or the previous frame: the arrow keys step it.
    bool isHovered() const;

    void collectSettings(std::vector<ofxGuiSettings::Entry>& out) override;

    bool mousePressed(const ofMouseEventArgs& a) override;
    bool mouseDragged(const ofMouseEventArgs& a) override;
    bool mouseReleased(const ofMouseEventArgs& a) override;
    bool keyPressed(const ofKeyEventArgs& a) override;

protected:
    void render() override;

private:
    void setFromPointer(float x);

    ofParameter<T>* parameter_;
    float fineStep_ = 0;
    bool dragging_ = false;
};

using ofxIntSlider = ofxSlider<int>;
using ofxFloatSlider = ofxSlider<float>;

extern template class ofxSlider<int>;
extern template class ofxSlider<float>;
