#pragma once
#include <string>
#include <vector>

#include "ofMain.h"
#include "ofxFTGL.h"

// The 43 portraits with their names, drawn as the big zoomable grid with its
// ring of border copies, or as the band of small portraits weighted by the
// viewer's hit counts.
class imageGrid {
public:
    // The installation's portraits and the cells of the big grid they are
    // laid out in, columns by rows.
    static constexpr int portraitCount = 43;
    static constexpr int columnCount = 8;
    static constexpr int rowCount = 6;

    imageGrid();
    virtual ~imageGrid() {}

    // Loads the fonts, the names ("names.txt") and the portraits
    // ("portraits/"), and fixes the cell geometry and the small-cell sizes
    // from the window width.
    void setup(int cols, int rows);
    void loadStudentNames();

    // Applies changed font sizes; once per frame.
    void update();
    // The big grid in grid space through the caller's transformation; the
    // arguments are not used.
    void draw(float x, float y);
    // Renders the big grid once and records each portrait's cell corner.
    void updateFBO();
    void setDrawExtra(bool extra) { drawExtra = extra; }
    void drawOneFont(int i, ofVec3f pos);

    // The small grid in the caller's coordinates; the arguments are not used.
    void drawSmall(float x, float y);
    void drawOnePortraitSmall(int i, ofVec3f pos, float scale);
    void drawOneFontSmall(int i, ofVec3f pos);

    int getNumberOfImages() const { return numberOfImages; }
    int getPortraitWidth() const { return (int)portraitWidth; }
    int getPortraitHeight() const { return (int)portraitHeight; }
    int getPortraitWidthMargin() const { return (int)portraitWidthMargin; }
    int getPortraitHeightMargin() const { return (int)portraitHeightMargin; }
    ofVec3f getPortraitPos(int i) const { return portraitPositions[i]; }
    // Empty for an index without a name (a short or missing names file).
    std::string getFirstName(int i) const;
    std::string getLastName(int i) const;

    ofParameter<int> gridColumns;
    ofParameter<int> gridRows;
    ofParameter<int> font_y;
    ofParameter<int> font_lineHeight;
    ofParameter<int> font_size;
    ofParameter<int> font_ySmall;
    ofParameter<int> font_lineHeightSmall;
    ofParameter<int> font_sizeSmall;

    std::vector<ofImage> fullImages;
    std::vector<ofImage> smallImages;
    int personHits[portraitCount];

    ofxFTGLFont font;
    ofxFTGLFont fontSmall;

    int numberOfImages;
    std::vector<std::string> firstNames;
    std::vector<std::string> lastNames;
    std::vector<ofVec3f> portraitPositions;

    float portraitWidth;
    float portraitHeight;
    float portraitWidthMargin;
    float portraitHeightMargin;

    int lastFontSize;
    int lastFontSizeSmall;
    bool drawExtra;

    float smallCellWidth;
    float smallCellHeight;
    float smallMarginWidth;
    float smallMarginHeight;

private:
    // One portrait at its pixel size in the cell whose corner is (cx, cy).
    void drawPortraitInCell(int index, float cx, float cy);
    // The border copies of the main cell (c, r) holding portrait j, in their
    // drawing order: (portrait, column, row).
    struct BorderCopy {
        int portrait, column, row;
    };
    std::vector<BorderCopy> borderCopies() const;
    int hitOpacity(int i) const;
};
