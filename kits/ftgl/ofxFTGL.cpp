#include "ofxFTGL.h"

#include <FTGL/ftgl.h>

#include <fstream>

#include "ofGraphics.h"
#include "ofLog.h"
#include "ofTextEncoding.h"
#include "ofUtils.h"

// Measuring uses a pixmap font, whose glyphs live in memory, so that widths
// are right before any window exists; drawing uses a texture font of the same
// face, made the first time the OpenGL renderer draws and dropped before the
// context goes.
struct ofxFTGLFont::Impl {
    std::string name;
    std::string path;
    int size = 0;
    std::unique_ptr<FTPixmapFont> measure;
    std::unique_ptr<FTTextureFont> texture;
    int textureSize = 0;
    bool textureFailed = false;  // logged once, not every frame
    // FreeType refuses some face sizes (above 65535 pixels, for one). FTGL
    // then holds no glyphs at all and crashes on the next use, and it keeps
    // the error, so that it refuses even the last good size afterwards. A
    // refused size therefore leaves the font measuring 0 and drawing
    // nothing, and the face is opened afresh for the next size. Each refused
    // size is logged once.
    bool sizeRefused = false;
    int loggedRefusal = 0;
    int textureRefused = 0;
    int listenerId = 0;

    Impl() {
        listenerId = ofAddContextDestroyedListener([this] {
            texture.reset();
            textureSize = 0;
        });
    }
    ~Impl() {
        ofRemoveContextDestroyedListener(listenerId);
        // Deleting the texture font deletes its GL textures: only while a context exists.
        if (!ofGraphicsHasContext()) (void)texture.release();
    }
    bool usable() const { return measure && size >= 1 && !sizeRefused; }
    void sizeMeasure() {
        sizeRefused = false;
        if (!measure || size < 1) return;
        if (measure->FaceSize((unsigned)size, 72)) return;
        sizeRefused = true;
        if (loggedRefusal != size)
            ofLogError("ofxFTGLFont") << "cannot set the size of font " << name << " to " << size
                                      << " (FreeType error " << measure->Error() << "); it draws nothing at this size";
        loggedRefusal = size;
        measure = std::make_unique<FTPixmapFont>(path.c_str());
        if (measure->Error()) measure.reset();
    }
};

namespace {
// FTGL decodes UTF-8 itself and runs off the end of its tables on a byte
// that is not UTF-8; we hand it code points instead, each bad byte one
// U+FFFD (drawn as the font's replacement glyph, or its empty box).
std::wstring codePoints(const std::string& text) {
    const std::u32string cps = ofUtf8ToCodePoints(text);
    return std::wstring(cps.begin(), cps.end());
}
}  // namespace

ofxFTGLFont::ofxFTGLFont() : impl_(std::make_unique<Impl>()) {}
ofxFTGLFont::~ofxFTGLFont() = default;

ofxFTGLFont::ofxFTGLFont(const ofxFTGLFont& other) : impl_(std::make_unique<Impl>()) { *this = other; }

ofxFTGLFont& ofxFTGLFont::operator=(const ofxFTGLFont& other) {
    if (this == &other) return *this;
    impl_ = std::make_unique<Impl>();
    if (other.impl_->measure) {
        impl_->name = other.impl_->name;
        impl_->path = other.impl_->path;
        impl_->measure = std::make_unique<FTPixmapFont>(impl_->path.c_str());
        if (impl_->measure->Error()) impl_->measure.reset();
        impl_->size = other.impl_->size;
        impl_->loggedRefusal = other.impl_->loggedRefusal;  // the original has said it
        impl_->sizeMeasure();
    }
    return *this;
}

bool ofxFTGLFont::loadFont(const std::string& filename, float fontsize, float depth, bool polygons) {
    (void)depth;
    (void)polygons;
    impl_ = std::make_unique<Impl>();
    impl_->name = filename;
    impl_->path = ofToDataPath(filename);
    std::string reason;
    if (!std::ifstream(impl_->path, std::ios::binary)) {
        reason = "no such file or not readable: " + impl_->path;
    } else {
        impl_->measure = std::make_unique<FTPixmapFont>(impl_->path.c_str());
        if (impl_->measure->Error()) {
            impl_->measure.reset();
            reason = "not a font FreeType can read: " + impl_->path;
        }
    }
    if (!impl_->measure) {
        ofLogError("ofxFTGLFont") << "Error loading font " << filename << " (" << reason << ")";
        return false;
    }
    impl_->size = (int)(fontsize * 2);
    impl_->sizeMeasure();
    return true;
}

bool ofxFTGLFont::isLoaded() const { return (bool)impl_->measure; }

void ofxFTGLFont::setSize(int n) {
    impl_->size = n;
    impl_->sizeMeasure();
}

int ofxFTGLFont::getSize() const { return impl_->size; }
const std::string& ofxFTGLFont::getFileName() const { return impl_->name; }

float ofxFTGLFont::stringWidth(const std::string& text) const {
    if (!impl_->usable() || text.empty()) return 0;
    const std::wstring w = codePoints(text);
    return impl_->measure->Advance(w.c_str(), (int)w.size());
}

float ofxFTGLFont::getAscender() const { return impl_->usable() ? impl_->measure->Ascender() : 0; }
float ofxFTGLFont::getDescender() const { return impl_->usable() ? impl_->measure->Descender() : 0; }

void ofxFTGLFont::drawString(const std::string& text, float x, float y) const {
    if (!impl_->usable() || text.empty()) return;
    ofTextDraw t;
    // Recorded as drawn: bytes that are not UTF-8 show as U+FFFD.
    t.text = ofIsValidUtf8(text) ? text : ofCodePointsToUtf8(ofUtf8ToCodePoints(text));
    t.fontName = impl_->name;
    t.fontSize = (float)impl_->size;
    t.x = x;
    t.y = y;
    // Decoded once: measured and rendered from the same code points.
    const std::wstring w = codePoints(text);
    t.width = impl_->measure->Advance(w.c_str(), (int)w.size());
    Impl* impl = impl_.get();
    t.renderGL = [impl, &w] {
        if (impl->textureRefused == impl->size) return;
        if (!impl->texture) {
            if (impl->textureFailed) return;
            impl->texture = std::make_unique<FTTextureFont>(impl->path.c_str());
            if (impl->texture->Error()) {
                ofLogError("ofxFTGLFont") << "cannot make a texture font of " << impl->path;
                impl->texture.reset();
                impl->textureFailed = true;
                return;
            }
        }
        if (impl->textureSize != impl->size) {
            if (!impl->texture->FaceSize((unsigned)impl->size, 72)) {
                ofLogError("ofxFTGLFont") << "cannot draw font " << impl->name << " at size " << impl->size
                                          << " (FreeType error " << impl->texture->Error() << ")";
                impl->textureRefused = impl->size;
                impl->texture.reset();  // holds no glyphs now: made afresh for the next size
                impl->textureSize = 0;
                return;
            }
            impl->textureSize = impl->size;
        }
        impl->texture->Render(w.c_str(), (int)w.size());
    };
    ofDrawText(t);
}
