#pragma once
#include <string>
#include <vector>

#include "ofEvent.h"
#include "ofVec2f.h"

class ofEventArgs {};

class ofKeyEventArgs : public ofEventArgs {
public:
    enum Type { Pressed, Released };
    ofKeyEventArgs() = default;
    ofKeyEventArgs(Type t, int k) : type(t), key(k) {}
    Type type = Pressed;
    int key = 0;
};

class ofMouseEventArgs : public ofEventArgs {
public:
    enum Type { Pressed, Moved, Released, Dragged };
    ofMouseEventArgs() = default;
    ofMouseEventArgs(Type t, float x_, float y_, int b) : type(t), x(x_), y(y_), button(b) {}
    Type type = Moved;
    float x = 0, y = 0;
    int button = 0;
};

class ofResizeEventArgs : public ofEventArgs {
public:
    int width = 0, height = 0;
};

class ofEntryEventArgs : public ofEventArgs {
public:
    int state = 0;
};

class ofDragInfo {
public:
    std::vector<std::string> files;
    ofVec2f position;
};

class ofMessage {
public:
    ofMessage() = default;
    explicit ofMessage(const std::string& m) : message(m) {}
    std::string message;
};

// The frame's events, sent by the frame loop.
struct ofCoreEvents {
    ofEvent<ofEventArgs> setup, update, draw, exit;
    ofEvent<ofResizeEventArgs> windowResized;
    ofEvent<ofKeyEventArgs> keyPressed, keyReleased;
    ofEvent<ofMouseEventArgs> mouseMoved, mouseDragged, mousePressed, mouseReleased;
    ofEvent<ofEntryEventArgs> windowEntered;
    ofEvent<ofDragInfo> fileDragEvent;
    ofEvent<ofMessage> messageEvent;

    void clear();
};

ofCoreEvents& ofEvents();

// Key codes as the frame delivers them. Printable keys arrive as their
// character ('f' is 102).
enum {
    OF_KEY_BACKSPACE = 8,
    OF_KEY_TAB = 9,
    OF_KEY_RETURN = 13,
    OF_KEY_ESC = 27,
    OF_KEY_SPACE = 32,
    OF_KEY_DEL = 127,
    OF_KEY_MODIFIER = 0x0100,
    OF_KEY_F1 = 257, OF_KEY_F2, OF_KEY_F3, OF_KEY_F4, OF_KEY_F5, OF_KEY_F6,
    OF_KEY_F7, OF_KEY_F8, OF_KEY_F9, OF_KEY_F10, OF_KEY_F11, OF_KEY_F12,
    OF_KEY_LEFT = 356, OF_KEY_UP = 357, OF_KEY_RIGHT = 358, OF_KEY_DOWN = 359,
    OF_KEY_PAGE_UP = 360, OF_KEY_PAGE_DOWN = 361, OF_KEY_HOME = 362, OF_KEY_END = 363, OF_KEY_INSERT = 364,
    OF_KEY_SHIFT = 0x0200, OF_KEY_CONTROL = 0x0300, OF_KEY_ALT = 0x0500, OF_KEY_SUPER = 0x1000,
    OF_KEY_LEFT_SHIFT = OF_KEY_SHIFT + 1, OF_KEY_RIGHT_SHIFT = OF_KEY_SHIFT + 2,
    OF_KEY_LEFT_CONTROL = OF_KEY_CONTROL + 1, OF_KEY_RIGHT_CONTROL = OF_KEY_CONTROL + 2,
    OF_KEY_LEFT_ALT = OF_KEY_ALT + 1, OF_KEY_RIGHT_ALT = OF_KEY_ALT + 2,
    OF_KEY_LEFT_SUPER = OF_KEY_SUPER + 1, OF_KEY_RIGHT_SUPER = OF_KEY_SUPER + 2,
};

// The code a letter typed with Control held arrives as: its control code,
// the same for either case ('c' and 'C' give 3).
constexpr int ofKeyWithControl(char letter) { return letter & 0x1f; }

enum { OF_MOUSE_BUTTON_LEFT = 0, OF_MOUSE_BUTTON_MIDDLE = 1, OF_MOUSE_BUTTON_RIGHT = 2 };

// Whether a key is held. OF_KEY_CONTROL, OF_KEY_ALT, OF_KEY_SHIFT and
// OF_KEY_SUPER answer for either side; -1 asks whether any key is held.
bool ofGetKeyPressed(int key = -1);
bool ofGetMousePressed(int button = -1);
int ofGetMouseX();
int ofGetMouseY();

// The frame's input path; the window calls these, and tests may too. Each
// keeps the held-key state and sends the event to the listeners.
void ofNotifyKeyPressed(int key);
void ofNotifyKeyReleased(int key);
void ofNotifyMouseMoved(float x, float y);
void ofNotifyMouseDragged(float x, float y, int button);
void ofNotifyMousePressed(float x, float y, int button);
void ofNotifyMouseReleased(float x, float y, int button);
// Forgets held keys and buttons (a test starting afresh).
void ofResetInputState();
