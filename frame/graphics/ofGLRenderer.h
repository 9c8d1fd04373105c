#pragma once
#include <memory>
#include <string>

#include "ofBaseRenderer.h"

class ofTexture;

// Draws with legacy (compatibility-profile) OpenGL: y-down orthographic
// projection in window pixels, the frame's matrix loaded per primitive.
// Exists only while a context is current (ofGraphicsContextCreated).
class ofGLRenderer : public ofBaseRenderer {
public:
    ofGLRenderer();
    ~ofGLRenderer() override;

    void beginFrame(int width, int height) override;
    void clear(const ofColor& color) override;
    void drawImage(const ofImageDraw& image, const ofMatrix4x4& m, const ofStyle& s) override;
    void drawRect(float x, float y, float w, float h, const ofMatrix4x4& m, const ofStyle& s) override;
    void drawCircle(float x, float y, float radius, const ofMatrix4x4& m, const ofStyle& s) override;
    void drawLine(float x1, float y1, float x2, float y2, const ofMatrix4x4& m, const ofStyle& s) override;
    void drawPolyline(const std::vector<ofVec3f>& points, bool closed, const ofMatrix4x4& m,
                      const ofStyle& s) override;
    void drawBitmapString(const std::string& text, float x, float y, const ofMatrix4x4& m,
                          const ofStyle& s) override;
    void drawText(const ofTextDraw& text, const ofMatrix4x4& m, const ofStyle& s) override;

    // Reads the current viewport of the back buffer into a PNG.
    bool saveScreen(const std::string& pngPath);
    // Drops the GL objects this renderer made itself (the bitmap-font atlas).
    void releaseResources();

private:
    void apply(const ofMatrix4x4& m, const ofStyle& s);
    std::unique_ptr<ofTexture> bitmapAtlas_;
    // The frame clears to the last background colour before the app draws,
    // and the app's draw then usually begins with that very background: a
    // clear to the colour the buffer already holds, with nothing drawn since,
    // is skipped.
    bool cleared_ = false;
    ofColor clearedWith_;
};
