/*
 * Renders the characters of a monospace face once into a white atlas with their coverage in alpha,
 * and answers lookups from it. The first get() does this work: fontconfig finds the file, FreeType
 * draws each character into a fixed cell, and both library handles are then released because the
 * atlas and glyph table keep the results. decodeUtf8 turns bytes into code points of the kind
 * glyph() takes.
 */
#include "ofBitmapFont.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <cstring>

#include "ofLog.h"

namespace {

// An empty result means that no acceptable face was found.
std::string findMonospaceFace() {
    std::string path;
    if (!FcInit()) return path;
    FcPattern* pat = FcNameParse((const FcChar8*)"DejaVu Sans Mono:style=Book");
    // Both substitutions must precede FcFontMatch, which expects a completed pattern.
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pat, &result);
    if (match) {
        FcChar8* file = nullptr;
        FcChar8* family = nullptr;
        // fontconfig always answers with something; only accept a monospace family.
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
            FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch) {
            // The strings belong to match, so the path is copied before the pattern is destroyed.
            std::string fam = (const char*)family;
            if (fam.find("Mono") != std::string::npos) path = (const char*)file;
        }
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pat);
    return path;
}

constexpr int kPixelSize = 13;
constexpr int kCell = 16, kCellH = 20, kCols = 16, kRows = 16;

}  // namespace

const ofBitmapFont& ofBitmapFont::get() {
    static ofBitmapFont* font = new ofBitmapFont;  // kept for the whole run
    return *font;
}

ofBitmapFont::ofBitmapFont() {
    // Sized before any early return, so glyph() can index the table even when loading fails.
    glyphs_.resize(256);
    const std::string file = findMonospaceFace();
    if (file.empty()) {
        ofLogError("ofBitmapFont") << "cannot find the face \"DejaVu Sans Mono\" through fontconfig; "
                                      "bitmap strings draw nothing (install fonts-dejavu-core)";
        return;
    }
    FT_Library lib;
    if (FT_Init_FreeType(&lib)) {
        ofLogError("ofBitmapFont") << "cannot start FreeType";
        return;
    }
    FT_Face face;
    if (FT_New_Face(lib, file.c_str(), 0, &face)) {
        ofLogError("ofBitmapFont") << "cannot read the font file \"" << file << "\"";
        FT_Done_FreeType(lib);
        return;
    }
    FT_Set_Pixel_Sizes(face, 0, kPixelSize);
    atlas_.allocate(kCell * kCols, kCellH * kRows, 4);
    unsigned char* a = atlas_.getData();
    const int aw = atlas_.getWidth();
    for (int i = 0; i < aw * atlas_.getHeight(); ++i) a[i * 4] = a[i * 4 + 1] = a[i * 4 + 2] = 255;
    for (unsigned cp = 32; cp < 256; ++cp) {
        if (cp >= 127 && cp < 160) continue;
        if (FT_Load_Char(face, cp, FT_LOAD_RENDER)) continue;
        FT_GlyphSlot gs = face->glyph;
        // FreeType gives advances in 64ths of a pixel: 512 would be 8 pixels.
        if (cp == 'M') advance_ = std::round(gs->advance.x / 64.f);
        // 'M' is 77, so column 13, row 4, with its cell at (208, 80).
        const int cx = (cp % kCols) * kCell, cy = (cp / kCols) * kCellH;
        Glyph& gl = glyphs_[cp];
        // Clamped to the cell so a large glyph cannot overwrite its neighbours.
        gl.width = std::min<int>(gs->bitmap.width, kCell);
        gl.height = std::min<int>(gs->bitmap.rows, kCellH);
        gl.left = gs->bitmap_left;
        gl.top = gs->bitmap_top;
        // Source rows are pitch bytes apart, which may differ from the width.
        for (int y = 0; y < gl.height; ++y)
            for (int x = 0; x < gl.width; ++x)
                a[((cy + y) * aw + cx + x) * 4 + 3] = gs->bitmap.buffer[y * gs->bitmap.pitch + x];
        gl.u0 = (float)cx / aw;
        gl.v0 = (float)cy / atlas_.getHeight();
        gl.u1 = (float)(cx + gl.width) / aw;
        gl.v1 = (float)(cy + gl.height) / atlas_.getHeight();
    }
    lineHeight_ = kPixelSize;
    FT_Done_Face(face);
    FT_Done_FreeType(lib);
    loaded_ = true;
}

// Characters without a bitmap, except space, and codes from 256 up become '?'.
const ofBitmapFont::Glyph& ofBitmapFont::glyph(unsigned cp) const {
    if (cp < 256 && (glyphs_[cp].width > 0 || cp == ' ')) return glyphs_[cp];
    return glyphs_['?'];
}

std::vector<unsigned> ofBitmapFont::decodeUtf8(const std::string& s) {
    std::vector<unsigned> out;
    size_t i = 0;
    while (i < s.size()) {
        const unsigned char c = (unsigned char)s[i];
        // n counts the continuation bytes the lead byte announces; -1 marks an invalid lead.
        const int n = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        if (n == 0) { out.push_back(c); ++i; continue; }
        bool ok = n > 0 && i + n < s.size();
        // The mask keeps the lead's payload bits: for C3 A9, n is 1, C3 gives 3, and adding A9's
        // six bits gives 233.
        unsigned cp = ok ? (c & (0x3F >> n)) : 0;
        for (int k = 1; ok && k <= n; ++k) {
            const unsigned char t = (unsigned char)s[i + k];
            if ((t & 0xC0) != 0x80) ok = false;
            else cp = (cp << 6) | (t & 0x3F);
        }
        // Skips only one byte, so decoding resumes at the very next one; a cut-off E2 82 yields
        // two replacement characters.
        if (!ok) { out.push_back(0xFFFD); ++i; continue; }
        out.push_back(cp);
        i += n + 1;
    }
    return out;
}
