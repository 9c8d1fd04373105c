#pragma once
#include <string>

#include "ofxGuiGroup.h"

// A group that stands on its own on screen: it listens to the frame's mouse
// and key events ahead of the application (priority 0), can be dragged by
// its header, and its header's load and save icons read and write the file
// given at set-up.
//
// Mouse events are the panel's only while it is drawn: a press, drag or
// release landing on a panel drawn in this or the previous frame is taken.
// Key releases always pass; an arrow-key press is taken by a slider under
// the pointer.
class ofxPanel : public ofxGuiGroup {
public:
    ofxPanel() = default;
    ~ofxPanel() override;

    ofxPanel* setup(const std::string& name = "", const std::string& filename = "settings.xml", float x = 10,
                    float y = 10);

    ofRectangle getLoadIconShape() const;
    ofRectangle getSaveIconShape() const;

    bool mousePressed(const ofMouseEventArgs& a) override;
    bool mouseDragged(const ofMouseEventArgs& a) override;
    bool mouseReleased(const ofMouseEventArgs& a) override;

protected:
    void renderHeader() override;

private:
    void registerListeners();
    void unregisterListeners();

    int movedId_ = 0, pressedId_ = 0, draggedId_ = 0, releasedId_ = 0, keyId_ = 0;
    bool listening_ = false;
    bool draggingPanel_ = false;
    float grabX_ = 0, grabY_ = 0;
};
