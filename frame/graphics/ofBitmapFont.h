#pragma once
#include <string>
#include <vector>

#include "ofPixels.h"

// The small monospace face behind ofDrawBitmapString: DejaVu Sans Mono, found
// through fontconfig and rasterised once with FreeType into an RGBA atlas
// (white, coverage in alpha) of printable ASCII and Latin-1.
class ofBitmapFont {
public:
    struct Glyph {
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // atlas coordinates, 0..1
        int left = 0, top = 0;                 // bitmap offset from the pen, top above the baseline
        int width = 0, height = 0;             // bitmap size in pixels
    };

    // Built at the first call; a missing face is logged once and leaves the
    // font empty (text then measures normally but draws nothing).
    static const ofBitmapFont& get();

    bool isLoaded() const { return loaded_; }
    float advance() const { return advance_; }
    float lineHeight() const { return lineHeight_; }
    const ofPixels& atlas() const { return atlas_; }
    // The glyph of a code point; '?' stands in for those not in the atlas.
    const Glyph& glyph(unsigned codepoint) const;

    // Code points of UTF-8 text; invalid bytes count as one code point each.
    static std::vector<unsigned> decodeUtf8(const std::string& text);

private:
    ofBitmapFont();
    bool loaded_ = false;
    float advance_ = 8, lineHeight_ = 13;
    ofPixels atlas_;
    std::vector<Glyph> glyphs_;  // indexed by code point 0..255
};
