#include "ofEvents.h"

#include <set>

namespace {
// What the frame knows of the keyboard and the mouse: the keys and buttons
// held and the pointer's last position, as the notifications below report
// them. ofResetInputState starts it afresh.
struct InputState {
    std::set<int> keys;
    std::set<int> buttons;
    float mouseX = 0, mouseY = 0;
};
InputState& input() {
    static InputState s;
    return s;
}

bool inRange(int key, int base) { return key == base + 1 || key == base + 2; }
}  // namespace

void ofCoreEvents::clear() { *this = ofCoreEvents(); }

// The listeners of every event. A test reset leaves them: each belongs to
// an object that removes it by its id, and a cleared registry would let a
// stale removal reach a newer listener.
ofCoreEvents& ofEvents() {
    static ofCoreEvents events;
    return events;
}

bool ofGetKeyPressed(int key) {
    const auto& keys = input().keys;
    if (key == -1) return !keys.empty();
    if (key == OF_KEY_CONTROL || key == OF_KEY_ALT || key == OF_KEY_SHIFT || key == OF_KEY_SUPER) {
        for (int k : keys)
            if (inRange(k, key)) return true;
        return false;
    }
    return keys.count(key) > 0;
}

bool ofGetMousePressed(int button) {
    if (button == -1) return !input().buttons.empty();
    return input().buttons.count(button) > 0;
}

int ofGetMouseX() { return (int)input().mouseX; }
int ofGetMouseY() { return (int)input().mouseY; }

void ofNotifyKeyPressed(int key) {
    input().keys.insert(key);
    ofKeyEventArgs a(ofKeyEventArgs::Pressed, key);
    ofEvents().keyPressed.notify(a);
}

void ofNotifyKeyReleased(int key) {
    input().keys.erase(key);
    ofKeyEventArgs a(ofKeyEventArgs::Released, key);
    ofEvents().keyReleased.notify(a);
}

void ofNotifyMouseMoved(float x, float y) {
    input().mouseX = x;
    input().mouseY = y;
    ofMouseEventArgs a(ofMouseEventArgs::Moved, x, y, 0);
    ofEvents().mouseMoved.notify(a);
}

void ofNotifyMouseDragged(float x, float y, int button) {
    input().mouseX = x;
    input().mouseY = y;
    ofMouseEventArgs a(ofMouseEventArgs::Dragged, x, y, button);
    ofEvents().mouseDragged.notify(a);
}

void ofNotifyMousePressed(float x, float y, int button) {
    input().mouseX = x;
    input().mouseY = y;
    input().buttons.insert(button);
    ofMouseEventArgs a(ofMouseEventArgs::Pressed, x, y, button);
    ofEvents().mousePressed.notify(a);
}

void ofNotifyMouseReleased(float x, float y, int button) {
    input().mouseX = x;
    input().mouseY = y;
    input().buttons.erase(button);
    ofMouseEventArgs a(ofMouseEventArgs::Released, x, y, button);
    ofEvents().mouseReleased.notify(a);
}

void ofResetInputState() { input() = InputState(); }
