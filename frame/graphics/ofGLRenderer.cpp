/*
 * Draws in immediate mode: beginFrame sets the viewport and a projection with y running down, and
 * each shape or image method then calls apply, which loads matrix, colour, blending and line width
 * before the vertices go out. Texturing counts as off between calls, so the methods that switch it
 * on switch it off again. beginFrame, apply and clear share the cleared_ flag, by which clear
 * knows whether the buffer still holds just its colour. Calls that return early skip apply and
 * leave that flag as it was.
 */
#include "ofGLRenderer.h"

#include <GL/glew.h>

#include <cmath>
#include <cstring>

#include "ofBitmapFont.h"
#include "ofImage.h"
#include "ofLog.h"
#include "ofPixels.h"
#include "ofTexture.h"

// Constructor and destructor are defined here because the header only forward-declares ofTexture,
// and the unique_ptr to it needs the complete type to delete it.
ofGLRenderer::ofGLRenderer() = default;
ofGLRenderer::~ofGLRenderer() = default;

void ofGLRenderer::beginFrame(int width, int height) {
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Bottom is height and top is 0, which turns the y axis over: in an 800 x 600 window (0, 0) is
    // the top left corner and (800, 600) the bottom right. The wide z range keeps shapes moved in
    // z from being clipped.
    glOrtho(0, width, height, 0, -10000, 10000);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    cleared_ = false;  // a new frame's buffer holds whatever it holds
}

void ofGLRenderer::apply(const ofMatrix4x4& m, const ofStyle& s) {
    cleared_ = false;  // every drawing call comes through here
    glMatrixMode(GL_MODELVIEW);
    // Loading replaces the model-view matrix instead of multiplying it, so nothing adds up from
    // one primitive to the next.
    glLoadMatrixf(m.data());
    glColor4ub(s.color.r, s.color.g, s.color.b, s.color.a);
    if (s.alphaBlending) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    } else {
        glDisable(GL_BLEND);
    }
    // OpenGL rejects a width of zero or less and would keep the previous one, so 1 is used
    // instead.
    glLineWidth(s.lineWidth > 0 ? s.lineWidth : 1.f);
}

void ofGLRenderer::clear(const ofColor& c) {
    if (cleared_ && c.r == clearedWith_.r && c.g == clearedWith_.g && c.b == clearedWith_.b && c.a == clearedWith_.a)
        return;
    // Everything is drawn in painter's order without depth testing, so the
    // colour buffer is all there is to clear (the window has no depth or
    // stencil buffer); a software renderer spends a good share of a frame on
    // every buffer it clears.
    glClearColor(c.r / 255.f, c.g / 255.f, c.b / 255.f, c.a / 255.f);
    glClear(GL_COLOR_BUFFER_BIT);
    cleared_ = true;
    clearedWith_ = c;
}

void ofGLRenderer::drawImage(const ofImageDraw& d, const ofMatrix4x4& m, const ofStyle& s) {
    // The upload comes before apply, so an image without usable data changes neither the drawing
    // state nor cleared_.
    if (!d.texture || !d.pixels || !d.texture->loadData(*d.pixels, d.contentId)) return;
    apply(m, s);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, d.texture->getTextureId());
    // Modulate multiplies each texel by the current colour, which is how the style tints an image;
    // opaque white leaves it unchanged.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0); glVertex2f(d.x, d.y);
    glTexCoord2f(1, 0); glVertex2f(d.x + d.w, d.y);
    glTexCoord2f(1, 1); glVertex2f(d.x + d.w, d.y + d.h);
    glTexCoord2f(0, 1); glVertex2f(d.x, d.y + d.h);
    glEnd();
    // The shape methods don't touch texturing; left on, it would colour their vertices from this
    // image.
    glDisable(GL_TEXTURE_2D);
}

void ofGLRenderer::drawRect(float x, float y, float w, float h, const ofMatrix4x4& m, const ofStyle& s) {
    apply(m, s);
    glBegin(s.fill ? GL_QUADS : GL_LINE_LOOP);
    glVertex2f(x, y);
    glVertex2f(x + w, y);
    glVertex2f(x + w, y + h);
    glVertex2f(x, y + h);
    glEnd();
}

void ofGLRenderer::drawCircle(float x, float y, float r, const ofMatrix4x4& m, const ofStyle& s) {
    apply(m, s);
    // With 48 points the step is 7.5 degrees, and at radius 100 the edges stray about 0.2 pixels
    // from the true circle. The first rim point serves as the hub of the fan, which fills a convex
    // outline without a centre vertex.
    const int n = 48;
    glBegin(s.fill ? GL_TRIANGLE_FAN : GL_LINE_LOOP);
    for (int i = 0; i < n; ++i) {
        float a = 2.f * 3.14159265f * i / n;
        glVertex2f(x + r * std::cos(a), y + r * std::sin(a));
    }
    glEnd();
}

void ofGLRenderer::drawLine(float x1, float y1, float x2, float y2, const ofMatrix4x4& m, const ofStyle& s) {
    apply(m, s);
    glBegin(GL_LINES);
    glVertex2f(x1, y1);
    glVertex2f(x2, y2);
    glEnd();
}

void ofGLRenderer::drawPolyline(const std::vector<ofVec3f>& pts, bool closed, const ofMatrix4x4& m,
                                const ofStyle& s) {
    if (pts.empty()) return;
    apply(m, s);
    glBegin(closed ? GL_LINE_LOOP : GL_LINE_STRIP);
    for (const ofVec3f& p : pts) glVertex3f(p.x, p.y, p.z);
    glEnd();
}

void ofGLRenderer::drawBitmapString(const std::string& text, float x, float y, const ofMatrix4x4& m,
                                    const ofStyle& s) {
    const ofBitmapFont& font = ofBitmapFont::get();
    if (!font.isLoaded() || text.empty()) return;
    if (!bitmapAtlas_) bitmapAtlas_ = std::make_unique<ofTexture>();
    // The atlas is built once and stays the same, so a constant content id is enough.
    if (!bitmapAtlas_->loadData(font.atlas(), 1)) return;
    // The position follows the matrix; the glyphs keep their pixel size and
    // sit on whole pixels so that they stay crisp.
    const ofVec3f origin = m.apply({x, y, 0});
    ofStyle st = s;
    st.alphaBlending = true;  // glyph edges are coverage in alpha
    // This translation stands in for the whole of m, so scale and rotation only move the starting
    // point: under a scale of 2, text at (10, 20.3) starts at (20, 40.6), rounded to (20, 41).
    apply(ofMatrix4x4::translation(std::round(origin.x), std::round(origin.y), origin.z), st);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, bitmapAtlas_->getTextureId());
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glBegin(GL_QUADS);
    float penX = 0, penY = 0;
    for (unsigned cp : ofBitmapFont::decodeUtf8(text)) {
        if (cp == '\n') {
            penX = 0;
            penY += font.lineHeight();
            continue;
        }
        const ofBitmapFont::Glyph& gl = font.glyph(cp);
        if (gl.width > 0) {
            // penY is the baseline and top counts upward from it: on a second line at 13, a glyph
            // with top 9 starts at y = 4.
            float gx = penX + gl.left, gy = penY - gl.top;
            glTexCoord2f(gl.u0, gl.v0); glVertex2f(gx, gy);
            glTexCoord2f(gl.u1, gl.v0); glVertex2f(gx + gl.width, gy);
            glTexCoord2f(gl.u1, gl.v1); glVertex2f(gx + gl.width, gy + gl.height);
            glTexCoord2f(gl.u0, gl.v1); glVertex2f(gx, gy + gl.height);
        }
        penX += font.advance();
    }
    glEnd();
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
}

void ofGLRenderer::drawText(const ofTextDraw& t, const ofMatrix4x4& m, const ofStyle& s) {
    if (!t.renderGL || t.text.empty()) return;
    ofStyle st = s;
    st.alphaBlending = true;  // texture glyphs are coverage in alpha
    // The kit renders y upward from its baseline origin; flip into our y-down space.
    apply(m * ofMatrix4x4::translation(t.x, t.y, 0) * ofMatrix4x4::scaling(1, -1, 1), st);
    // The callback may change enables, blend function and texture bindings, so these are saved
    // around it. Colour, line width and model-view matrix aren't, as apply sets them anew for the
    // next primitive; the projection must be left as it was found.
    glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_TEXTURE_BIT);
    t.renderGL();
    glPopAttrib();
    // The pop brings back the blending that apply switched on, so it is switched off explicitly.
    glDisable(GL_BLEND);
    glDisable(GL_TEXTURE_2D);
}

bool ofGLRenderer::saveScreen(const std::string& pngPath) {
    GLint vp[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, vp);
    const int w = vp[2], h = vp[3];
    if (w < 1 || h < 1) {
        ofLogError("ofGraphics") << "cannot save the screen to \"" << pngPath << "\": empty viewport";
        return false;
    }
    ofPixels raw;
    raw.allocate(w, h, 3);
    // By default OpenGL pads each row to a multiple of 4 bytes: at width 5, 15 bytes would take 16
    // and no longer fit the tightly packed buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(vp[0], vp[1], w, h, GL_RGB, GL_UNSIGNED_BYTE, raw.getData());
    // GL rows run bottom-up.
    ofPixels flipped;
    flipped.allocate(w, h, 3);
    // Row y comes from row h - 1 - y; with h = 3 the rows are read as 2, 1, 0.
    for (int y = 0; y < h; ++y)
        std::memcpy(flipped.getData() + (size_t)y * w * 3, raw.getData() + (size_t)(h - 1 - y) * w * 3, (size_t)w * 3);
    ofImage img;
    img.setFromPixels(flipped);
    return img.save(pngPath);
}

void ofGLRenderer::releaseResources() { bitmapAtlas_.reset(); }
