#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ofColor.h"
#include "ofMatrix4x4.h"
#include "ofVec3f.h"

class ofPixels;
class ofTexture;

// What the drawing functions hand each primitive besides its geometry.
struct ofStyle {
    ofColor color = ofColor(255, 255, 255, 255);
    bool fill = true;
    bool alphaBlending = false;
    float lineWidth = 1.f;
};

// An image to draw: its pixels (for the upload) and the shared texture slot
// of the image, the content number and file it came from, and the rectangle
// in local coordinates.
struct ofImageDraw {
    const ofPixels* pixels = nullptr;
    ofTexture* texture = nullptr;
    uint64_t contentId = 0;
    std::string source;
    int pixelWidth = 0, pixelHeight = 0;
    float x = 0, y = 0, w = 0, h = 0;
};

// A run of text in a font of a kit: the kit measures it and knows how to
// render it with OpenGL; the renderer decides whether that happens.
struct ofTextDraw {
    std::string text;
    std::string fontName;  // the font file
    float fontSize = 0;    // face size in points at 72 dpi (= pixels)
    float x = 0, y = 0;    // start of the baseline, local coordinates
    float width = 0;       // advance of the whole text, local units
    // Renders the text with its baseline origin at (0, 0), y upward, in the
    // current GL colour; called only by the OpenGL renderer.
    std::function<void()> renderGL;
};

// The one seam every primitive goes through. The drawing functions keep the
// matrix and style stacks and pass the current matrix (local to window
// pixels, y downward) and style with each call.
class ofBaseRenderer {
public:
    virtual ~ofBaseRenderer() = default;
    virtual void beginFrame(int width, int height) { (void)width; (void)height; }
    virtual void clear(const ofColor& color) = 0;
    virtual void drawImage(const ofImageDraw& image, const ofMatrix4x4& m, const ofStyle& s) = 0;
    virtual void drawRect(float x, float y, float w, float h, const ofMatrix4x4& m, const ofStyle& s) = 0;
    virtual void drawCircle(float x, float y, float radius, const ofMatrix4x4& m, const ofStyle& s) = 0;
    virtual void drawLine(float x1, float y1, float x2, float y2, const ofMatrix4x4& m, const ofStyle& s) = 0;
    virtual void drawPolyline(const std::vector<ofVec3f>& points, bool closed, const ofMatrix4x4& m,
                              const ofStyle& s) = 0;
    virtual void drawBitmapString(const std::string& text, float x, float y, const ofMatrix4x4& m,
                                  const ofStyle& s) = 0;
    virtual void drawText(const ofTextDraw& text, const ofMatrix4x4& m, const ofStyle& s) = 0;
};

// Draws nothing: the renderer while there is neither a context nor a
// recording renderer.
class ofNoopRenderer : public ofBaseRenderer {
public:
    void clear(const ofColor&) override {}
    void drawImage(const ofImageDraw&, const ofMatrix4x4&, const ofStyle&) override {}
    void drawRect(float, float, float, float, const ofMatrix4x4&, const ofStyle&) override {}
    void drawCircle(float, float, float, const ofMatrix4x4&, const ofStyle&) override {}
    void drawLine(float, float, float, float, const ofMatrix4x4&, const ofStyle&) override {}
    void drawPolyline(const std::vector<ofVec3f>&, bool, const ofMatrix4x4&, const ofStyle&) override {}
    void drawBitmapString(const std::string&, float, float, const ofMatrix4x4&, const ofStyle&) override {}
    void drawText(const ofTextDraw&, const ofMatrix4x4&, const ofStyle&) override {}
};
