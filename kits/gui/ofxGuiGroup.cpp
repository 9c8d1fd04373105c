/*
 * Stacks controls under a header and passes drawing, input and settings on to them in add order.
 * Adding a control or moving the group runs layout(), which places the controls and derives the
 * group's height from where they end. Presses and keys stop at the first control that takes them,
 * while moves, drags and releases reach every control.
 */
#include "ofxGuiGroup.h"

#include <cmath>

#include "ofGraphics.h"
#include "ofLog.h"

// The header height is fixed here: a later setDefaultHeight() affects controls added afterwards,
// not this header.
ofxGuiGroup::ofxGuiGroup() : headerHeight_(getDefaultHeight()) { b_.height = headerHeight_; }

ofxGuiGroup* ofxGuiGroup::setup(const std::string& name, const std::string& filename, float x, float y) {
    name_ = name;
    filename_ = filename;
    isSetUp_ = true;
    b_.x = x;
    b_.y = y;
    layout();
    return this;
}

void ofxGuiGroup::add(ofParameter<int>& parameter) {
    controls_.push_back(std::make_unique<ofxIntSlider>(parameter, b_.width - 2, getDefaultHeight()));
    layout();
}

void ofxGuiGroup::add(ofParameter<float>& parameter) {
    controls_.push_back(std::make_unique<ofxFloatSlider>(parameter, b_.width - 2, getDefaultHeight()));
    layout();
}

void ofxGuiGroup::add(ofParameter<bool>& parameter) {
    controls_.push_back(std::make_unique<ofxToggle>(parameter, b_.width - 2, getDefaultHeight()));
    layout();
}

// Tests the type as well as the name, so a control of another kind with the same label is passed
// over and the search goes on.
template <class C>
C* ofxGuiGroup::find(const std::string& label) {
    for (auto& c : controls_)
        if (c->getName() == label)
            if (C* found = dynamic_cast<C*>(c.get())) return found;
    return nullptr;
}

ofxBaseGui* ofxGuiGroup::getControl(const std::string& label) {
    for (auto& c : controls_)
        if (c->getName() == label) return c.get();
    return nullptr;
}

ofxFloatSlider& ofxGuiGroup::getFloatSlider(const std::string& label) {
    if (ofxFloatSlider* s = find<ofxFloatSlider>(label)) return *s;
    ofLogError("ofxGui") << "panel \"" << name_ << "\" has no float slider \"" << label << "\"";
    // Shared by all groups and kept between misses, so changes made through it persist. The value
    // is declared before the slider bound to it and is therefore destroyed after it.
    static ofParameter<float> detachedValue;
    static ofxFloatSlider detached(detachedValue, getDefaultWidth(), getDefaultHeight());
    return detached;
}

ofxIntSlider& ofxGuiGroup::getIntSlider(const std::string& label) {
    if (ofxIntSlider* s = find<ofxIntSlider>(label)) return *s;
    ofLogError("ofxGui") << "panel \"" << name_ << "\" has no int slider \"" << label << "\"";
    static ofParameter<int> detachedValue;
    static ofxIntSlider detached(detachedValue, getDefaultWidth(), getDefaultHeight());
    return detached;
}

ofxToggle& ofxGuiGroup::getToggle(const std::string& label) {
    if (ofxToggle* t = find<ofxToggle>(label)) return *t;
    ofLogError("ofxGui") << "panel \"" << name_ << "\" has no toggle \"" << label << "\"";
    static ofParameter<bool> detachedValue;
    static ofxToggle detached(detachedValue, getDefaultWidth(), getDefaultHeight());
    return detached;
}

ofRectangle ofxGuiGroup::getHeaderShape() const { return {b_.x, b_.y, b_.width, headerHeight_}; }

void ofxGuiGroup::setPosition(float x, float y) {
    b_.setPosition(x, y);
    layout();
}

// With the group at y 10, a header of 18, spacing 1 and two controls 18 high, the controls land at
// 29 and 48 and the height becomes 57. The spacing after the last control is included, which
// leaves a border line at the bottom.
void ofxGuiGroup::layout() {
    float y = b_.y + headerHeight_ + spacing_;
    for (auto& c : controls_) {
        c->setPosition(b_.x + 1, y);
        y += c->getHeight() + spacing_;
    }
    b_.height = y - b_.y;
}

void ofxGuiGroup::collectSettings(std::vector<ofxGuiSettings::Entry>& out) {
    for (auto& c : controls_) c->collectSettings(out);
}

bool ofxGuiGroup::mouseMoved(const ofMouseEventArgs& a) {
    for (auto& c : controls_) c->mouseMoved(a);
    return false;
}

bool ofxGuiGroup::mousePressed(const ofMouseEventArgs& a) {
    for (auto& c : controls_)
        if (c->mousePressed(a)) return true;
    return false;
}

bool ofxGuiGroup::mouseDragged(const ofMouseEventArgs& a) {
    bool taken = false;
    // The call stands left of ||, so a control is not skipped once an earlier one has taken the
    // event.
    for (auto& c : controls_) taken = c->mouseDragged(a) || taken;
    return taken;
}

bool ofxGuiGroup::mouseReleased(const ofMouseEventArgs& a) {
    bool taken = false;
    for (auto& c : controls_) taken = c->mouseReleased(a) || taken;
    return taken;
}

bool ofxGuiGroup::keyPressed(const ofKeyEventArgs& a) {
    for (auto& c : controls_)
        if (c->keyPressed(a)) return true;
    return false;
}

void ofxGuiGroup::render() {
    // A group nobody set up has nothing to show.
    if (!isSetUp_ && controls_.empty()) return;
    ofPushStyle();
    ofEnableAlphaBlending();
    ofFill();
    ofSetColor(borderColor_);
    // Fills the whole shape; what the header and controls leave uncovered remains as border lines.
    ofRect(b_);
    ofPopStyle();
    renderHeader();
    // draw(), not render(), because it stamps the frame that wasDrawnRecently() checks.
    for (auto& c : controls_) c->draw();
}

void ofxGuiGroup::renderHeader() {
    ofPushStyle();
    ofFill();
    ofSetColor(headerBackgroundColor_);
    ofRect(getHeaderShape());
    ofSetColor(textColor_);
    // Places the text baseline: a header of 18 gives round(9 + 4.5) = 14 pixels below the top.
    ofDrawBitmapString(name_, b_.x + 4, b_.y + std::round(headerHeight_ * 0.5f + 4.5f));
    ofPopStyle();
}
