#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "ofColor.h"
#include "ofEvents.h"
#include "ofRectangle.h"
#include "ofVec3f.h"
#include "ofxGuiSettings.h"

// What every panel element has: a name, a shape on screen, colours, drawing,
// and the settings file of its values.
//
// Elements are bound to the parameters they show and to the frame's events
// by address, so they can be neither copied nor moved.
class ofxBaseGui {
public:
    ofxBaseGui();
    virtual ~ofxBaseGui() = default;
    ofxBaseGui(const ofxBaseGui&) = delete;
    ofxBaseGui& operator=(const ofxBaseGui&) = delete;

    // Draws the element and notes the frame it was drawn in: only elements
    // drawn in this or the previous frame answer the mouse.
    void draw();

    const std::string& getName() const { return name_; }
    virtual void setName(const std::string& name) { name_ = name; }

    virtual void setPosition(float x, float y);
    void setPosition(const ofVec3f& p) { setPosition(p.x, p.y); }
    ofVec3f getPosition() const { return {b_.x, b_.y, 0}; }
    const ofRectangle& getShape() const { return b_; }
    float getWidth() const { return b_.width; }
    float getHeight() const { return b_.height; }

    // Reads and writes the element's values in a settings file; file names
    // are relative to the data folder. Failures are logged, never thrown.
    bool loadFromFile(const std::string& filename);
    bool saveToFile(const std::string& filename);
    // The root element of the element's settings file: its escaped name,
    // "group" for an element without a name.
    std::string getSettingsRootName() const;
    // The stored values, in order.
    virtual void collectSettings(std::vector<ofxGuiSettings::Entry>& out) { (void)out; }

    // Colours for elements constructed from now on (an element copies the
    // defaults when it is constructed).
    static void setDefaultHeaderBackgroundColor(const ofColor& c);
    static void setDefaultBackgroundColor(const ofColor& c);
    static void setDefaultBorderColor(const ofColor& c);
    static void setDefaultFillColor(const ofColor& c);
    static void setDefaultTextColor(const ofColor& c);
    static void setDefaultWidth(float w);
    static void setDefaultHeight(float h);
    static ofColor getDefaultHeaderBackgroundColor();
    static float getDefaultWidth();
    static float getDefaultHeight();
    // Back to the kit's own look, as a fresh process starts (for tests that
    // build one controller after another in a process).
    static void resetDefaults();

    void setHeaderBackgroundColor(const ofColor& c) { headerBackgroundColor_ = c; }
    void setBackgroundColor(const ofColor& c) { backgroundColor_ = c; }
    void setBorderColor(const ofColor& c) { borderColor_ = c; }
    void setFillColor(const ofColor& c) { fillColor_ = c; }
    void setTextColor(const ofColor& c) { textColor_ = c; }
    const ofColor& getHeaderBackgroundColor() const { return headerBackgroundColor_; }
    const ofColor& getBackgroundColor() const { return backgroundColor_; }
    const ofColor& getFillColor() const { return fillColor_; }
    const ofColor& getTextColor() const { return textColor_; }

    // Whether draw() ran in the current or the previous frame.
    bool wasDrawnRecently() const;

    // Input, handed down by the panel the element belongs to; true takes
    // the event.
    virtual bool mouseMoved(const ofMouseEventArgs& a) { (void)a; return false; }
    virtual bool mousePressed(const ofMouseEventArgs& a) { (void)a; return false; }
    virtual bool mouseDragged(const ofMouseEventArgs& a) { (void)a; return false; }
    virtual bool mouseReleased(const ofMouseEventArgs& a) { (void)a; return false; }
    virtual bool keyPressed(const ofKeyEventArgs& a) { (void)a; return false; }

protected:
    virtual void render() = 0;
    // Left and top edges inside, right and bottom outside.
    bool hits(float x, float y) const;

    std::string name_;
    ofRectangle b_;
    ofColor headerBackgroundColor_, backgroundColor_, borderColor_, fillColor_, textColor_;

private:
    bool drawn_ = false;
    uint64_t lastDrawFrame_ = 0;
};
