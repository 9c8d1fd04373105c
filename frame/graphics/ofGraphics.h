#pragma once
#include <functional>
#include <memory>
#include <string>

#include "ofBaseRenderer.h"
#include "ofColor.h"
#include "ofRectangle.h"
#include "ofUtils.h"
#include "ofVec3f.h"

// 2D drawing in window pixels, y downward. The matrix and style stacks live
// here; every primitive goes to the current renderer with the current matrix
// and style. Without a context and without an installed renderer, drawing
// does nothing.

// --- style -------------------------------------------------------------
// Colour of what is drawn next; images are tinted by it, alpha included.
void ofSetColor(int gray);  // alpha 255
void ofSetColor(int r, int g, int b);
void ofSetColor(int r, int g, int b, int a);
void ofSetColor(const ofColor& color);
void ofSetColor(const ofColor& color, int alpha);
void ofFill();
void ofNoFill();
bool ofGetFill();
void ofSetLineWidth(float width);
// Alpha blending of what is drawn next (source alpha, one minus source alpha).
void ofEnableAlphaBlending();
void ofDisableAlphaBlending();
const ofStyle& ofGetStyle();
void ofSetStyle(const ofStyle& style);
void ofPushStyle();
// Restores the style of the matching ofPushStyle; an unmatched pop is logged
// and ignored.
void ofPopStyle();

// --- matrix ------------------------------------------------------------
void ofPushMatrix();
// An unmatched pop is logged and ignored.
void ofPopMatrix();
void ofTranslate(float x, float y, float z = 0);
void ofTranslate(const ofVec3f& p);
void ofScale(float x, float y, float z = 1);
// Degrees about the z axis (clockwise on screen for positive angles).
void ofRotate(float degrees);
void ofRotateZ(float degrees);
const ofMatrix4x4& ofGetCurrentMatrix();

// --- primitives --------------------------------------------------------
// Filled or outlined by the style; a negative width or height extends the
// rectangle to the left of x or above y.
void ofRect(float x, float y, float w, float h);
void ofRect(const ofRectangle& r);
void ofRect(const ofVec3f& p, float w, float h);
void ofDrawRectangle(float x, float y, float w, float h);
void ofDrawRectangle(const ofRectangle& r);
void ofCircle(float x, float y, float radius);
void ofDrawCircle(float x, float y, float radius);
void ofLine(float x1, float y1, float x2, float y2);
void ofDrawLine(float x1, float y1, float x2, float y2);
// Clears the whole frame with the colour (also the colour the next frame
// starts from).
void ofBackground(int gray, int alpha = 255);
void ofBackground(int r, int g, int b, int alpha = 255);
void ofBackground(const ofColor& color);
ofColor ofGetBackgroundColor();

// A small monospace text (DejaVu Sans Mono, about 8 pixels per character,
// 13 pixels a line), baseline at y, in the current colour. The position goes
// through the current matrix; the glyphs keep their pixel size. '\n' starts a
// new line.
void ofDrawBitmapString(const std::string& text, float x, float y);
inline void ofDrawBitmapString(const std::string& text, const ofVec3f& p) { ofDrawBitmapString(text, p.x, p.y); }
template <class T>
void ofDrawBitmapString(const T& value, float x, float y) {
    ofDrawBitmapString(ofToString(value), x, y);
}
// The pixel advance of one bitmap-font character and its line height.
float ofBitmapCharWidth();
float ofBitmapLineHeight();

// Hands a kit's text run to the renderer with the current matrix and style.
void ofDrawText(const ofTextDraw& text);

// --- renderer ----------------------------------------------------------
// Installs a renderer that takes every draw call from now on (the recording
// renderer in tests); nullptr goes back to OpenGL when a context exists, else
// to drawing nothing.
void ofSetRenderer(std::shared_ptr<ofBaseRenderer> renderer);
ofBaseRenderer& ofGetRenderer();

// --- for the window layer ------------------------------------------------
// The GL context is current and GLEW initialised: draw with OpenGL.
void ofGraphicsContextCreated();
// The window is about to go: GL objects are dropped while the context is
// still current, then drawing falls back to doing nothing.
void ofGraphicsContextDestroyed();
bool ofGraphicsHasContext();
// Starts a frame: viewport and y-down pixel projection of that size, the frame
// cleared with the last background colour, identity matrix, default style
// (white, filled, alpha blending off), empty stacks.
void ofGraphicsBeginFrame(int width, int height);
// Reads the framebuffer back into a PNG (rows in top-down order). Logs and
// returns false without a context or when the file cannot be written.
bool ofSaveScreen(const std::string& pngPath);

// Objects holding GL resources of their own (fonts) register here to drop
// them before the context goes. Returns an id for the removal.
int ofAddContextDestroyedListener(std::function<void()> listener);
void ofRemoveContextDestroyedListener(int id);

// For tests: drawing as a fresh process starts it (identity matrix, default
// style, empty stacks, the first background colour, no installed renderer).
// The OpenGL renderer and the context's listeners stay with the context.
// Part of ofTesting::resetFrameState (ofFrameState.h).
void ofResetGraphicsState();
