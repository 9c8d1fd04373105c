#pragma once
#include <memory>
#include <string>

// Text in an OpenType or TrueType font, drawn as texture-mapped glyphs.
// UTF-8 text; a byte that is not UTF-8 measures and draws as U+FFFD.
// Coordinates are window pixels with y downward.
class ofxFTGLFont {
public:
    ofxFTGLFont();
    ~ofxFTGLFont();
    // A copy loads the same file at the same size.
    ofxFTGLFont(const ofxFTGLFont& other);
    ofxFTGLFont& operator=(const ofxFTGLFont& other);

    // Loads a font file (relative to the data folder). The face size becomes
    // twice the given size, in points at 72 dpi (so pixels). depth and
    // polygons are accepted for the callers' sake; the font is always a
    // texture font. A file that cannot be loaded logs "Error loading font "
    // and the file name at error level and returns false; the font then
    // measures 0 and draws nothing.
    bool loadFont(const std::string& filename, float fontsize = 10, float depth = 0, bool polygons = false);
    bool isLoaded() const;
    // Sets the face size to exactly n (no doubling). Sizes below 1, and sizes
    // FreeType refuses (logged once, with the file and the size), measure 0
    // and draw nothing; getSize() still returns n.
    void setSize(int n);
    int getSize() const;
    const std::string& getFileName() const;

    // The advance width of the text at the current face size.
    float stringWidth(const std::string& text) const;
    // The face's ascender and descender at the current size (descender <= 0).
    float getAscender() const;
    float getDescender() const;

    // Draws the text in the current colour with its baseline starting at
    // (x, y), through the current matrix.
    void drawString(const std::string& text, float x, float y) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
