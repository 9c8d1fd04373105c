#include "ofxPanel.h"

#include <cmath>

#include "ofGraphics.h"

namespace {
const float kIcon = 12;
const float kIconGap = 4;
}  // namespace

ofxPanel::~ofxPanel() { unregisterListeners(); }

ofxPanel* ofxPanel::setup(const std::string& name, const std::string& filename, float x, float y) {
    ofxGuiGroup::setup(name, filename, x, y);
    registerListeners();
    return this;
}

void ofxPanel::registerListeners() {
    if (listening_) return;
    listening_ = true;
    ofCoreEvents& ev = ofEvents();
    movedId_ = ev.mouseMoved.add([this](ofMouseEventArgs& a) { return mouseMoved(a); }, OF_EVENT_ORDER_BEFORE_APP);
    pressedId_ =
        ev.mousePressed.add([this](ofMouseEventArgs& a) { return mousePressed(a); }, OF_EVENT_ORDER_BEFORE_APP);
    draggedId_ =
        ev.mouseDragged.add([this](ofMouseEventArgs& a) { return mouseDragged(a); }, OF_EVENT_ORDER_BEFORE_APP);
    releasedId_ =
        ev.mouseReleased.add([this](ofMouseEventArgs& a) { return mouseReleased(a); }, OF_EVENT_ORDER_BEFORE_APP);
    keyId_ = ev.keyPressed.add([this](ofKeyEventArgs& a) { return keyPressed(a); }, OF_EVENT_ORDER_BEFORE_APP);
}

void ofxPanel::unregisterListeners() {
    if (!listening_) return;
    listening_ = false;
    ofCoreEvents& ev = ofEvents();
    ev.mouseMoved.remove(movedId_);
    ev.mousePressed.remove(pressedId_);
    ev.mouseDragged.remove(draggedId_);
    ev.mouseReleased.remove(releasedId_);
    ev.keyPressed.remove(keyId_);
}

ofRectangle ofxPanel::getSaveIconShape() const {
    ofRectangle h = getHeaderShape();
    return {h.x + h.width - kIconGap - kIcon, h.y + (h.height - kIcon) * 0.5f, kIcon, kIcon};
}

ofRectangle ofxPanel::getLoadIconShape() const {
    ofRectangle s = getSaveIconShape();
    return {s.x - kIconGap - kIcon, s.y, kIcon, kIcon};
}

static bool within(const ofRectangle& r, float x, float y) {
    return x >= r.getMinX() && x < r.getMaxX() && y >= r.getMinY() && y < r.getMaxY();
}

bool ofxPanel::mousePressed(const ofMouseEventArgs& a) {
    if (!wasDrawnRecently() || !hits(a.x, a.y)) return false;
    if (within(getHeaderShape(), a.x, a.y)) {
        if (within(getSaveIconShape(), a.x, a.y)) {
            saveToFile(filename_);
        } else if (within(getLoadIconShape(), a.x, a.y)) {
            loadFromFile(filename_);
        } else {
            draggingPanel_ = true;
            grabX_ = a.x - b_.x;
            grabY_ = a.y - b_.y;
        }
        return true;
    }
    ofxGuiGroup::mousePressed(a);
    return true;
}

bool ofxPanel::mouseDragged(const ofMouseEventArgs& a) {
    if (draggingPanel_) {
        setPosition(a.x - grabX_, a.y - grabY_);
        return true;
    }
    bool taken = ofxGuiGroup::mouseDragged(a);
    return taken || (wasDrawnRecently() && hits(a.x, a.y));
}

bool ofxPanel::mouseReleased(const ofMouseEventArgs& a) {
    draggingPanel_ = false;
    ofxGuiGroup::mouseReleased(a);  // ends a slider drag wherever the pointer is
    return wasDrawnRecently() && hits(a.x, a.y);
}

void ofxPanel::renderHeader() {
    ofxGuiGroup::renderHeader();
    ofPushStyle();
    ofSetColor(textColor_);
    // Load: a tray with an arrow coming down into it.
    ofRectangle l = getLoadIconShape();
    ofDrawLine(l.x + 1, l.y + 8, l.x + 1, l.y + 11);
    ofDrawLine(l.x + 1, l.y + 11, l.x + 11, l.y + 11);
    ofDrawLine(l.x + 11, l.y + 11, l.x + 11, l.y + 8);
    ofDrawLine(l.x + 6, l.y + 1, l.x + 6, l.y + 8);
    ofDrawLine(l.x + 3, l.y + 5, l.x + 6, l.y + 8);
    ofDrawLine(l.x + 9, l.y + 5, l.x + 6, l.y + 8);
    // Save: a floppy disk.
    ofRectangle s = getSaveIconShape();
    ofNoFill();
    ofRect(s.x + 0.5f, s.y + 0.5f, s.width - 1, s.height - 1);
    ofFill();
    ofRect(s.x + 3, s.y + 1, 6, 4);
    ofRect(s.x + 3, s.y + 7, 6, 4);
    ofPopStyle();
}
