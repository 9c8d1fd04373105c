/*
 * Draws a portrait and, in a separate call, two centred text lines, each inside its own pushed
 * matrix so that the translation to pos does not leak out. setup has to load the font before
 * update resizes it or text is measured.
 */
#include "oneImage.h"

#include <iostream>

oneImage::oneImage() : width(0), height(0), lastBigFontSize(0), widthMargin(0), heightMargin(0) {
    bigFontSize.set("bigFontSize", 20);
    bigFont_y.set("bigFont_y", 100);
    bigFont_lineHeight.set("bigFont_lineHeight", 10);
}

void oneImage::setup() {
    font.loadFont("HELVETICALTSTD-COND.OTF", 44, 0, false);
    std::cout << "done oneImage::setup" << std::endl;
}

void oneImage::update() {
    // The last size starts at 0, so the first update applies the default of 20.
    if (bigFontSize != lastBigFontSize) {
        lastBigFontSize = bigFontSize;
        font.setSize(bigFontSize);
    }
}

void oneImage::drawOnePortrait(ofImage image, int index, ofVec3f pos, float scale) {
    (void)index;
    ofPushMatrix();
    ofTranslate(pos.x, pos.y, 0);
    ofSetColor(255);
    image.draw((float)(widthMargin / 2), (float)(heightMargin / 2), image.getWidth() * scale,
               image.getHeight() * scale);
    ofPopMatrix();
}

void oneImage::drawOneBigFont(int index, ofVec3f pos, float scale, std::string first, std::string last) {
    (void)index;
    ofPushMatrix();
    ofTranslate(pos.x, pos.y, 0);
    ofSetColor(0, 0, 0);
    float w1 = font.stringWidth(first);
    float w2 = font.stringWidth(last);
    // With width 200 and scale 1.5 the centre is 150; a 60 wide name starts at 120.
    float centre = (float)width * scale * 0.5f;
    font.drawString(first, (float)((double)centre - (double)w1 * 0.5), (float)bigFont_y);
    font.drawString(last, (float)((double)centre - (double)w2 * 0.5), (float)((double)bigFont_y + (double)bigFont_lineHeight));
    ofPopMatrix();
}
