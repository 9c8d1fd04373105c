/*
 * Gives an application handlers for its life cycle, window, keyboard, mouse and messages that do
 * nothing until overridden. An event enters through the overload taking the argument object, which
 * unpacks it and makes a virtual call to the plain overload. Overriding the argument form replaces
 * that step, so the plain form then runs only if the override calls it. For the mouse events the
 * same step also updates mouseX and mouseY.
 */
#pragma once
#include "ofBaseSound.h"
#include "ofEvents.h"

// The application base. The frame calls the event-argument forms; each
// forwards to the plain form an application overrides.
class ofBaseApp : public ofBaseSoundInput, public ofBaseSoundOutput {
public:
    ofBaseApp() = default;
    virtual ~ofBaseApp() = default;

    virtual void setup() {}
    virtual void update() {}
    virtual void draw() {}
    virtual void exit() {}

    virtual void windowResized(int w, int h) { (void)w; (void)h; }
    virtual void keyPressed(int key) { (void)key; }
    virtual void keyReleased(int key) { (void)key; }
    virtual void mouseMoved(int x, int y) { (void)x; (void)y; }
    virtual void mouseDragged(int x, int y, int button) { (void)x; (void)y; (void)button; }
    virtual void mousePressed(int x, int y, int button) { (void)x; (void)y; (void)button; }
    virtual void mouseReleased(int x, int y, int button) { (void)x; (void)y; (void)button; }
    virtual void dragEvent(ofDragInfo dragInfo) { (void)dragInfo; }
    virtual void gotMessage(ofMessage msg) { (void)msg; }
    virtual void windowEntry(int state) { (void)state; }

    // The call without arguments selects the plain overload, so the forwarding does not recurse.
    virtual void setup(ofEventArgs&) { setup(); }
    virtual void update(ofEventArgs&) { update(); }
    virtual void draw(ofEventArgs&) { draw(); }
    virtual void exit(ofEventArgs&) { exit(); }
    virtual void windowResized(ofResizeEventArgs& r) { windowResized(r.width, r.height); }
    virtual void keyPressed(ofKeyEventArgs& k) { keyPressed(k.key); }
    virtual void keyReleased(ofKeyEventArgs& k) { keyReleased(k.key); }
    virtual void mouseMoved(ofMouseEventArgs& m);
    virtual void mouseDragged(ofMouseEventArgs& m);
    virtual void mousePressed(ofMouseEventArgs& m);
    virtual void mouseReleased(ofMouseEventArgs& m);
    virtual void windowEntry(ofEntryEventArgs& e) { windowEntry(e.state); }
    // The names differ here: dragged leads to dragEvent, which receives a copy, so its changes do
    // not reach the event.
    virtual void dragged(ofDragInfo& d) { dragEvent(d); }
    virtual void messageReceived(ofMessage& m) { gotMessage(m); }

    // The pointer position of the last mouse event, truncated to whole pixels.
    int mouseX = 0, mouseY = 0;
};
