#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "ofBaseApp.h"

enum ofWindowMode { OF_WINDOW = 0, OF_FULLSCREEN = 1 };

// Opens the window with its OpenGL context. Without a display the frame
// logs why and runs on without a window (updates and draws that show
// nothing).
void ofSetupOpenGL(int width, int height, int screenMode);

// Takes ownership of the application, registers its listeners at priority
// 100, calls its setup and runs the frame loop until the window is to close
// (Escape, the close button, ofExit) or a termination signal arrives; then
// sends exit and destroys the application. Returns 0.
int ofRunApp(ofBaseApp* app);
int ofRunApp(std::shared_ptr<ofBaseApp> app);

// Ends the frame loop after the current frame.
void ofExit(int status = 0);

void ofSetVerticalSync(bool on);
void ofSetWindowPosition(int x, int y);
int ofGetWindowPositionX();
int ofGetWindowPositionY();
// Full screen on the first display whose area strictly contains the window's
// top-left corner, else on the first display.
void ofSetFullscreen(bool fullscreen);
void ofToggleFullscreen();
bool ofIsFullscreen();
void ofHideCursor();
void ofShowCursor();
bool ofIsCursorHidden();
// The window shows a changed title at most once a second (each change is a
// round trip to the window system, and the frame rate changes every frame):
// the latest text asked for, at once when a second has passed since the
// last change, else at the first frame after that second.
void ofSetWindowTitle(const std::string& title);
// The title last asked for.
std::string ofGetWindowTitle();

int ofGetWidth();
int ofGetHeight();
int ofGetScreenWidth();
int ofGetScreenHeight();
// Frames per second, smoothed over the last frames; 0 before the first.
float ofGetFrameRate();
uint64_t ofGetFrameNum();

// Without a window, ofGetWidth and ofGetHeight answer this size.
void ofSetWindowSizeForTesting(int width, int height);

// Drives an application frame by frame, as the loop does, for tests.
namespace ofTesting {
// Registers the listeners and calls setup.
void attachApp(std::shared_ptr<ofBaseApp> app);
// One frame, the loop's own step: update, then the frame begun (the
// identity matrix, the default style; with a window also cleared), draw
// (with a window: swap, then the window's input events), and the frame
// counted. On a test clock it waits for no real time.
void runFrame();
// Sends exit and destroys the application.
void detachApp();
// The number of the signal the loop has seen, 0 for none.
int pendingSignal();
// The runner as a fresh process has it: no frames counted, no title, no
// close request or signal noted, no keys held, the size without a window
// 1024 x 768 and the cursor shown. An open window, with its size and mode,
// and an attached application stay: they end through the run's own end or
// detachApp. Part of resetFrameState (ofFrameState.h).
void resetRunnerState();
// The title last handed to the window, and how many times one was.
std::string shownWindowTitle();
long windowTitleChanges();
}  // namespace ofTesting
