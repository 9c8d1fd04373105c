/*
 * Keeps the process-wide drawing state behind g() and hands it to whichever renderer is current.
 * The style and matrix functions only change that state; the primitives read it at the moment of
 * the call and pass it to ofGetRenderer(). The window layer creates the OpenGL renderer once its
 * context exists, calls ofGraphicsBeginFrame before each frame's drawing, and ends with
 * ofGraphicsContextDestroyed while the context is still current.
 */
#include "ofGraphics.h"

#include <map>
#include <vector>

#include "ofBitmapFont.h"
#include "ofGLRenderer.h"
#include "ofLog.h"
#include "ofTexture.h"

namespace {

// The process's drawing state, in two parts: what drawing carries from call
// to call, which a test reset (ofResetGraphicsState) starts afresh, and what
// belongs to the OpenGL context, which ends only with the context.
struct GraphicsState {
    struct Drawing {
        ofStyle style;
        std::vector<ofStyle> styleStack;
        ofMatrix4x4 matrix;
        std::vector<ofMatrix4x4> matrixStack;
        ofColor background{200, 200, 200, 255};
        std::shared_ptr<ofBaseRenderer> installed;
    } drawing;

    // Non-null exactly between ofGraphicsContextCreated and ofGraphicsContextDestroyed, so it
    // doubles as the test for a context.
    std::unique_ptr<ofGLRenderer> gl;
    ofNoopRenderer noop;
    std::map<int, std::function<void()>> destroyListeners;
    // Ids only count up and a reset of the drawing state leaves them alone, so an old id can't
    // come to name a newer listener.
    int nextListenerId = 1;
};

GraphicsState& g() {
    // Never destroyed: images and fonts in static storage may still call in
    // while the program's statics are torn down.
    static GraphicsState* state = new GraphicsState;
    return *state;
}

}  // namespace

// --- style -----------------------------------------------------------------
void ofSetColor(int gray) { ofSetColor(gray, gray, gray, 255); }
void ofSetColor(int r, int gr, int b) { ofSetColor(r, gr, b, 255); }
void ofSetColor(int r, int gr, int b, int a) { g().drawing.style.color = ofColor(r, gr, b, a); }
void ofSetColor(const ofColor& c) { g().drawing.style.color = c; }
void ofSetColor(const ofColor& c, int alpha) { ofSetColor(c.r, c.g, c.b, alpha); }
void ofFill() { g().drawing.style.fill = true; }
void ofNoFill() { g().drawing.style.fill = false; }
bool ofGetFill() { return g().drawing.style.fill; }
void ofSetLineWidth(float w) { g().drawing.style.lineWidth = w; }
void ofEnableAlphaBlending() { g().drawing.style.alphaBlending = true; }
void ofDisableAlphaBlending() { g().drawing.style.alphaBlending = false; }
// The reference is to the live style and shows later changes; copy it to restore it afterwards
// with ofSetStyle.
const ofStyle& ofGetStyle() { return g().drawing.style; }
void ofSetStyle(const ofStyle& s) { g().drawing.style = s; }
// The current style stays in force after the push; only a copy goes on the stack.
void ofPushStyle() { g().drawing.styleStack.push_back(g().drawing.style); }
void ofPopStyle() {
    auto& st = g();
    if (st.drawing.styleStack.empty()) {
        ofLogWarning("ofGraphics") << "ofPopStyle without a matching ofPushStyle; ignored";
        return;
    }
    st.drawing.style = st.drawing.styleStack.back();
    st.drawing.styleStack.pop_back();
}

// --- matrix ----------------------------------------------------------------
void ofPushMatrix() { g().drawing.matrixStack.push_back(g().drawing.matrix); }
void ofPopMatrix() {
    auto& st = g();
    if (st.drawing.matrixStack.empty()) {
        ofLogWarning("ofGraphics") << "ofPopMatrix without a matching ofPushMatrix; ignored";
        return;
    }
    st.drawing.matrix = st.drawing.matrixStack.back();
    st.drawing.matrixStack.pop_back();
}
// The new step is multiplied on the right, so it acts on points before the earlier ones do. After
// ofTranslate(100, 0) and ofScale(2, 2), x = 10 lands at 120; in the opposite order it lands at
// 220.
void ofTranslate(float x, float y, float z) { g().drawing.matrix = g().drawing.matrix * ofMatrix4x4::translation(x, y, z); }
void ofTranslate(const ofVec3f& p) { ofTranslate(p.x, p.y, p.z); }
void ofScale(float x, float y, float z) { g().drawing.matrix = g().drawing.matrix * ofMatrix4x4::scaling(x, y, z); }
void ofRotate(float degrees) { ofRotateZ(degrees); }
void ofRotateZ(float degrees) { g().drawing.matrix = g().drawing.matrix * ofMatrix4x4::rotationZ(degrees); }
const ofMatrix4x4& ofGetCurrentMatrix() { return g().drawing.matrix; }

// --- primitives ------------------------------------------------------------
void ofRect(float x, float y, float w, float h) { ofGetRenderer().drawRect(x, y, w, h, g().drawing.matrix, g().drawing.style); }
void ofRect(const ofRectangle& r) { ofRect(r.x, r.y, r.width, r.height); }
// Only x and y of the point count; its z is dropped.
void ofRect(const ofVec3f& p, float w, float h) { ofRect(p.x, p.y, w, h); }
void ofDrawRectangle(float x, float y, float w, float h) { ofRect(x, y, w, h); }
void ofDrawRectangle(const ofRectangle& r) { ofRect(r); }
void ofCircle(float x, float y, float radius) { ofGetRenderer().drawCircle(x, y, radius, g().drawing.matrix, g().drawing.style); }
void ofDrawCircle(float x, float y, float radius) { ofCircle(x, y, radius); }
void ofLine(float x1, float y1, float x2, float y2) {
    ofGetRenderer().drawLine(x1, y1, x2, y2, g().drawing.matrix, g().drawing.style);
}
void ofDrawLine(float x1, float y1, float x2, float y2) { ofLine(x1, y1, x2, y2); }

void ofBackground(int gray, int alpha) { ofBackground(ofColor(gray, gray, gray, alpha)); }
void ofBackground(int r, int gr, int b, int alpha) { ofBackground(ofColor(r, gr, b, alpha)); }
void ofBackground(const ofColor& c) {
    // The colour is stored whichever renderer is current. With a test renderer installed, the
    // clear below goes to that one, and OpenGL picks the colour up at the next frame.
    g().drawing.background = c;
    ofGetRenderer().clear(c);
}
ofColor ofGetBackgroundColor() { return g().drawing.background; }

void ofDrawBitmapString(const std::string& text, float x, float y) {
    ofGetRenderer().drawBitmapString(text, x, y, g().drawing.matrix, g().drawing.style);
}
float ofBitmapCharWidth() { return ofBitmapFont::get().advance(); }
float ofBitmapLineHeight() { return ofBitmapFont::get().lineHeight(); }

void ofDrawText(const ofTextDraw& text) { ofGetRenderer().drawText(text, g().drawing.matrix, g().drawing.style); }

// --- renderer --------------------------------------------------------------
void ofSetRenderer(std::shared_ptr<ofBaseRenderer> renderer) { g().drawing.installed = std::move(renderer); }

// An installed renderer wins over OpenGL, and the no-op renderer is the last resort, so callers
// get a usable reference without a null test. Fetch it for each call rather than keeping it:
// installing another renderer or losing the context can end its life.
ofBaseRenderer& ofGetRenderer() {
    auto& st = g();
    if (st.drawing.installed) return *st.drawing.installed;
    if (st.gl) return *st.gl;
    return st.noop;
}

void ofGraphicsContextCreated() {
    auto& st = g();
    // A repeated call keeps the existing renderer along with the font atlas it may already have
    // made.
    if (!st.gl) st.gl = std::make_unique<ofGLRenderer>();
}

void ofGraphicsContextDestroyed() {
    auto& st = g();
    if (!st.gl) return;
    // The listeners run from a copy because one may remove itself or another, and erasing from the
    // map being walked would invalidate the iterator.
    auto listeners = st.destroyListeners;
    for (auto& l : listeners) l.second();
    // The listeners have run by now, with st.gl still set, so they saw a context. The renderer's
    // own atlas and the remaining textures go next, and the renderer itself last. The listeners
    // stay registered for a later context.
    st.gl->releaseResources();
    ofTexture::releaseAll();
    st.gl.reset();
}

bool ofGraphicsHasContext() { return (bool)g().gl; }

void ofGraphicsBeginFrame(int width, int height) {
    auto& st = g();
    // Anything pushed but not popped in the last frame is dropped here, so an unbalanced push
    // can't leak into this one. The background colour is deliberately not among the values reset.
    st.drawing.matrix = ofMatrix4x4::identity();
    st.drawing.matrixStack.clear();
    st.drawing.style = ofStyle();
    st.drawing.styleStack.clear();
    ofGetRenderer().beginFrame(width, height);
    if (st.gl) {
        // The OpenGL side needs its projection even while a test renderer is
        // installed; each frame starts from the last background colour, so a
        // frame that draws no background shows no leftovers of the one before.
        if (st.drawing.installed) st.gl->beginFrame(width, height);
        // This goes straight to OpenGL, so an installed renderer sees no clear here. As beginFrame
        // has just reset the renderer's record, the clear really happens, and an ofBackground with
        // the same colour right after it costs nothing.
        st.gl->clear(st.drawing.background);
    }
}

bool ofSaveScreen(const std::string& pngPath) {
    auto& st = g();
    if (!st.gl) {
        ofLogError("ofGraphics") << "cannot save the screen to \"" << pngPath << "\": no OpenGL context";
        return false;
    }
    // The picture comes from the OpenGL buffer even while another renderer is installed, whose
    // drawing is then not in it.
    return st.gl->saveScreen(pngPath);
}

// The listener is kept until its id is removed, so an owner whose members it uses must remove it
// before it is destroyed.
int ofAddContextDestroyedListener(std::function<void()> listener) {
    int id = g().nextListenerId++;
    g().destroyListeners[id] = std::move(listener);
    return id;
}

void ofRemoveContextDestroyedListener(int id) { g().destroyListeners.erase(id); }

// Assigning a fresh Drawing returns each member to its initialiser and lets go of the installed
// renderer; a member added to that struct is covered without a change here.
void ofResetGraphicsState() { g().drawing = GraphicsState::Drawing(); }
