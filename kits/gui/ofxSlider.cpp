#include "ofxSlider.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "ofGraphics.h"

namespace {
std::string shownValue(int v) { return ofxGuiSettings::valueText(v); }
std::string shownValue(float v) { return ofxGuiSettings::valueText(v); }

// Label on the left, value on the right; a label too long for the space
// left by the value is cut rather than drawn under it.
void drawLabelAndValue(const ofRectangle& b, const std::string& label, const std::string& value) {
    const float pad = 4;
    const float cw = ofBitmapCharWidth();
    float baseline = b.y + std::round(b.height * 0.5f + 4.5f);
    float valueX = b.x + b.width - pad - cw * (float)value.size();
    std::size_t room = cw > 0 ? (std::size_t)std::max(0.f, (valueX - cw - (b.x + pad)) / cw) : label.size();
    std::string shown = label.size() > room ? label.substr(0, room) : label;
    ofDrawBitmapString(shown, b.x + pad, baseline);
    ofDrawBitmapString(value, valueX, baseline);
}
}  // namespace

template <class T>
ofxSlider<T>::ofxSlider(ofParameter<T>& parameter, float width, float height) : parameter_(&parameter) {
    name_ = parameter.getName();
    b_.width = width;
    b_.height = height;
}

template <class T>
float ofxSlider<T>::getStep() const {
    if (std::is_integral<T>::value) return 1;
    return fineStep_ > 0 ? fineStep_ : 1;
}

template <class T>
void ofxSlider<T>::collectSettings(std::vector<ofxGuiSettings::Entry>& out) {
    ofParameter<T>* p = parameter_;
    out.push_back({ofxGuiSettings::escapeName(p->getName()), [p] { return ofxGuiSettings::valueText(p->get()); },
                   [p](const std::string& text) {
                       T v{};
                       if (!ofxGuiSettings::readValue(text, v)) return false;
                       *p = v;
                       return true;
                   }});
}

// Decided when asked, from where the pointer was last seen and when the
// slider was last drawn: a slider hidden since the pointer came to rest is
// not hovered, and one shown again under a resting pointer is.
template <class T>
bool ofxSlider<T>::isHovered() const {
    return wasDrawnRecently() && hits((float)ofGetMouseX(), (float)ofGetMouseY());
}

template <class T>
bool ofxSlider<T>::mousePressed(const ofMouseEventArgs& a) {
    if (!wasDrawnRecently() || !hits(a.x, a.y)) return false;
    dragging_ = true;
    setFromPointer(a.x);
    return true;
}

template <class T>
bool ofxSlider<T>::mouseDragged(const ofMouseEventArgs& a) {
    if (!dragging_) return false;
    setFromPointer(a.x);
    return true;
}

template <class T>
bool ofxSlider<T>::mouseReleased(const ofMouseEventArgs& a) {
    dragging_ = false;
    return wasDrawnRecently() && hits(a.x, a.y);
}

template <class T>
bool ofxSlider<T>::keyPressed(const ofKeyEventArgs& a) {
    if ((a.key != OF_KEY_LEFT && a.key != OF_KEY_RIGHT) || !isHovered()) return false;
    T step = std::is_integral<T>::value ? T(1) : T(getStep());
    T v = a.key == OF_KEY_RIGHT ? T(parameter_->get() + step) : T(parameter_->get() - step);
    v = std::min(std::max(v, parameter_->getMin()), parameter_->getMax());
    *parameter_ = v;
    return true;
}

template <class T>
void ofxSlider<T>::setFromPointer(float x) {
    float t = b_.width > 0 ? std::min(1.f, std::max(0.f, (x - b_.x) / b_.width)) : 0.f;
    float mn = (float)parameter_->getMin(), mx = (float)parameter_->getMax();
    float v = mn + (mx - mn) * t;
    T value = std::is_integral<T>::value ? T(std::lround(v)) : T(v);
    if (value != parameter_->get()) *parameter_ = value;
}

template <class T>
void ofxSlider<T>::render() {
    ofPushStyle();
    ofEnableAlphaBlending();
    ofFill();
    ofSetColor(backgroundColor_);
    ofRect(b_);
    float mn = (float)parameter_->getMin(), mx = (float)parameter_->getMax();
    float t = mx > mn ? ((float)parameter_->get() - mn) / (mx - mn) : 0.f;
    t = std::min(1.f, std::max(0.f, t));
    if (t > 0) {
        ofSetColor(fillColor_);
        ofRect(b_.x, b_.y, b_.width * t, b_.height);
    }
    // Being drawn now, it is hovered when the pointer is over it.
    if (hits((float)ofGetMouseX(), (float)ofGetMouseY())) {
        ofNoFill();
        ofSetColor(textColor_, 120);
        ofRect(b_.x, b_.y, b_.width - 1, b_.height - 1);
        ofFill();
    }
    ofSetColor(textColor_);
    drawLabelAndValue(b_, name_, shownValue(parameter_->get()));
    ofPopStyle();
}

template class ofxSlider<int>;
template class ofxSlider<float>;
