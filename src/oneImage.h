#pragma once
#include <string>

#include "ofMain.h"
#include "ofxFTGL.h"

// The picked portrait in large with the person's two name lines.
class oneImage {
public:
    oneImage();
    virtual ~oneImage() {}

    // Loads the name font.
    void setup();
    // Applies a changed bigFontSize; once per frame.
    void update();

    void setWidth(int w) { width = w; }
    void setHeight(int h) { height = h; }
    void setWidthMargin(int w) { widthMargin = w; }
    void setHeightMargin(int h) { heightMargin = h; }

    // The image at pos, grown by scale from its fixed half-margin offset;
    // index is not used.
    void drawOnePortrait(ofImage image, int index, ofVec3f pos, float scale);
    // The two name lines centred on the scaled cell width from pos; index is
    // not used.
    void drawOneBigFont(int index, ofVec3f pos, float scale, std::string first, std::string last);

    ofParameter<int> bigFontSize;
    ofParameter<int> bigFont_y;
    ofParameter<int> bigFont_lineHeight;

    ofxFTGLFont font;
    int width;
    int height;
    int lastBigFontSize;
    int widthMargin;
    int heightMargin;
};
