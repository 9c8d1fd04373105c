#include "imageGrid.h"

#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <sstream>

namespace {
const char* const kFontFile = "HELVETICALTSTD-COND.OTF";
}

imageGrid::imageGrid()
    : personHits{},
      numberOfImages(0),
      portraitWidth(0),
      portraitHeight(0),
      portraitWidthMargin(0),
      portraitHeightMargin(0),
      lastFontSize(0),
      lastFontSizeSmall(0),
      drawExtra(false),
      smallCellWidth(0),
      smallCellHeight(0),
      smallMarginWidth(0),
      smallMarginHeight(0) {
    gridColumns.set("gridColumns", columnCount);
    gridRows.set("gridRows", rowCount);
    font_y.set("font_y", 700);
    font_lineHeight.set("font_lineHeight", 20);
    font_size.set("font_size", 20);
    font_ySmall.set("font_ySmall", 0);
    font_lineHeightSmall.set("font_lineHeightSmall", 10);
    font_sizeSmall.set("font_sizeSmall", 20);
}

void imageGrid::setup(int cols, int rows) {
    font.loadFont(kFontFile, font_size, 0, false);
    fontSmall.loadFont(kFontFile, font_sizeSmall, 0, false);
    loadStudentNames();
    numberOfImages = portraitCount;

    // Without the folder the screen would show 43 empty cells to the public:
    // the start ends here, naming the folder, as it does without a model.
    // A folder with fewer portraits still runs, with the missing ones empty.
    const std::string folder = ofToDataPath("portraits/", true);
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec))
        throw std::runtime_error("portraits folder " + folder + " is missing or not a folder");
    ofDirectory dir;
    dir.listDir("portraits/");

    gridColumns = cols;
    gridRows = rows;

    portraitWidth = 650;
    portraitHeight = 841;
    portraitWidthMargin = 183;
    portraitHeightMargin = 165;

    float s = (float)ofGetWidth() / (portraitWidth * (float)gridColumns);
    smallCellWidth = s * 650;
    smallCellHeight = s * 841;
    smallMarginWidth = s * 183;
    smallMarginHeight = s * 165;

    ofImage img;
    for (int i = 0; i < numberOfImages; i++) {
        img.clear();
        if ((std::size_t)i < dir.size()) {
            std::string name = dir.getName(i);
            img.load("portraits/" + name);
        } else {
            // A short folder leaves the remaining portraits empty rather than
            // ending the program; every index still has its entries.
            ofLogError("imageGrid") << "portraits/ lists only " << dir.size() << " entries; portrait " << i
                                    << " stays empty";
        }
        fullImages.push_back(img);
        portraitPositions.push_back(ofVec3f(0, 0, 0));
        img.resize((int)(smallCellWidth - smallMarginWidth), (int)(smallCellHeight - smallMarginHeight));
        smallImages.push_back(img);
    }

    drawExtra = true;
    for (int i = 0; i < portraitCount; i++) personHits[i] = 0;
    std::cout << "imageGrid::setup " << std::endl;
}

void imageGrid::loadStudentNames() {
    // The whole file is read first so that a file an editor saved as Latin-1
    // or Windows-1252 (whole or a line of it) or UTF-16 reaches the font as
    // UTF-8; the lines are then taken as the stream gives them.
    const std::string path = ofToDataPath("names.txt");
    std::string text;
    const bool found = ofReadTextFile(path, text);
    std::istringstream file(text);
    int count = 0;
    if (found) {
        while (!file.fail() && !file.bad()) {
            std::string line;
            std::getline(file, line);
            if (line.length() == 0) continue;
            std::vector<std::string> fields = ofSplitString(line, ":");
            std::string first = fields.empty() ? std::string() : fields[0];
            std::string last = fields.size() >= 2 ? fields[1] : std::string();
            std::cout << "name " << count << " " << line << ":" << std::endl;
            firstNames.push_back(first);
            lastNames.push_back(last);
            ofSleepMillis(10);
            count++;
        }
    }
    // Portraits without a line show no name; say so, since on screen it
    // looks like a fault of the names.
    if (!found)
        ofLogWarning("imageGrid") << "names.txt (" << path << ") not found or not readable: " << portraitCount << " of "
                                  << portraitCount << " lines missing; no portrait has a name";
    else if (count < portraitCount)
        ofLogWarning("imageGrid") << "names.txt (" << path << "): " << portraitCount - count << " of " << portraitCount
                                  << " lines missing (" << count << " names read); the portraits after them have no name";
    std::cout << "done loadStudentNames" << std::endl;
}

std::string imageGrid::getFirstName(int i) const {
    return i >= 0 && (std::size_t)i < firstNames.size() ? firstNames[i] : std::string();
}

std::string imageGrid::getLastName(int i) const {
    return i >= 0 && (std::size_t)i < lastNames.size() ? lastNames[i] : std::string();
}

void imageGrid::update() {
    if (font_size != lastFontSize) {
        lastFontSize = font_size;
        font.setSize(font_size);
    }
    if (font_sizeSmall != lastFontSizeSmall) {
        lastFontSizeSmall = font_sizeSmall;
        fontSmall.setSize(font_sizeSmall);
    }
}

void imageGrid::draw(float x, float y) {
    (void)x;
    (void)y;
    ofSetColor(255);
    updateFBO();
}

void imageGrid::drawPortraitInCell(int index, float cx, float cy) {
    // Other grid sizes than 8 x 6 can name portraits that do not exist.
    if (index < 0 || (std::size_t)index >= fullImages.size()) return;
    ofSetColor(255, 255, 255, 255);
    ofPushMatrix();
    ofTranslate(cx, cy, 0);
    ofTranslate(portraitWidthMargin * 0.5f, portraitHeightMargin * 0.5f, 0);
    const ofImage& im = fullImages[index];
    im.draw(0, 0, im.getWidth(), im.getHeight());
    ofPopMatrix();
}

std::vector<imageGrid::BorderCopy> imageGrid::borderCopies() const {
    std::vector<BorderCopy> out;
    const int C = gridColumns, R = gridRows, N = numberOfImages;
    int j = 0;
    for (int r = 1; r <= R; r++) {
        for (int c = 1; c <= C; c++) {
            if (j >= N) continue;
            const int k = c - 1;
            const int d = j + 4 * C;
            if (c == 1) {
                out.push_back({C + j > N ? 10 : C + j - 1, 0, r});
                out.push_back({j, C + 1, r});
            }
            if (r == 1) {
                out.push_back({d, c, 0});
                out.push_back({j, c, R + 1});
                if (c == 1) {
                    out.push_back({d + C - 1, 0, 0});
                    out.push_back({j + C - 1, 0, R + 1});
                }
                if (c == R + 1) {
                    out.push_back({d - R, k + 3, 0});
                    out.push_back({j - R, k + 3, R + 1});
                }
            }
            if (r == 3 && c >= 4) out.push_back({j, c, R});
            j++;
        }
    }
    return out;
}

void imageGrid::updateFBO() {
    const int C = gridColumns, R = gridRows;
    ofFill();
    ofSetColor(255, 255, 255, 255);
    int j = 0;
    for (int r = 1; r <= R; r++) {
        for (int c = 1; c <= C; c++) {
            if (j >= numberOfImages) continue;
            portraitPositions[j] = ofVec3f(c * portraitWidth, r * portraitHeight, 0);
            drawPortraitInCell(j, portraitPositions[j].x, portraitPositions[j].y);
            j++;
        }
    }

    std::vector<BorderCopy> copies;
    if (drawExtra) {
        ofSetColor(255);
        copies = borderCopies();
        for (const BorderCopy& b : copies)
            drawPortraitInCell(b.portrait, b.column * portraitWidth, b.row * portraitHeight);
    }

    ofSetColor(255);
    for (int i = 0; i < numberOfImages; i++) drawOneFont(i, portraitPositions[i]);

    if (drawExtra) {
        ofSetColor(255);
        for (const BorderCopy& b : copies)
            drawOneFont(b.portrait, ofVec3f(b.column * portraitWidth, b.row * portraitHeight, 0));
    }
}

void imageGrid::drawOneFont(int i, ofVec3f pos) {
    ofPushMatrix();
    ofTranslate(pos.x, pos.y, 0);
    ofSetColor(0, 0, 0);
    const std::string first = getFirstName(i), last = getLastName(i);
    float w1 = font.stringWidth(first);
    float w2 = font.stringWidth(last);
    font.drawString(first, (float)((double)portraitWidth * 0.5 - (double)w1 * 0.5), (float)font_y);
    font.drawString(last, (float)((double)portraitWidth * 0.5 - (double)w2 * 0.5),
                    (float)((double)font_y + (double)font_lineHeight));
    ofPopMatrix();
}

int imageGrid::hitOpacity(int i) const {
    return (int)ofMap((float)personHits[i], 0, 100, 100, 255, true);
}

void imageGrid::drawSmall(float x, float y) {
    (void)x;
    (void)y;
    const int C = gridColumns, R = gridRows;
    ofSetColor(255, 255, 255, 255);
    ofEnableAlphaBlending();
    int j = 0;
    for (int r = 0; r < R; r++)
        for (int c = 0; c < C; c++)
            if (j < numberOfImages) {
                drawOnePortraitSmall(j, ofVec3f(c * smallCellWidth, r * smallCellHeight, 0), 1.0f);
                j++;
            }
    j = 0;
    for (int r = 0; r < R; r++)
        for (int c = 0; c < C; c++)
            if (j < numberOfImages) {
                drawOneFontSmall(j, ofVec3f(c * smallCellWidth, r * smallCellHeight, 0));
                j++;
            }
    ofDisableAlphaBlending();
}

void imageGrid::drawOnePortraitSmall(int i, ofVec3f pos, float scale) {
    ofSetColor(255, 255, 255, 255);
    ofPushMatrix();
    ofTranslate(pos.x, pos.y, 0);
    ofTranslate(smallMarginWidth * 0.5f, smallMarginHeight * 0.5f, 0);
    ofSetColor(255, 255, 255, hitOpacity(i));
    const ofImage& im = smallImages[i];
    const float w = im.getWidth(), h = im.getHeight();
    im.draw(0, 0, w * scale, h * scale);
    ofSetColor(160, 0, 0, 255);
    ofFill();
    int b = (int)ofMap((float)personHits[i], 0, 100, 1, h * scale, true);
    ofRect(w * scale, h * scale, 3, -b);
    ofPopMatrix();
}

void imageGrid::drawOneFontSmall(int i, ofVec3f pos) {
    ofPushMatrix();
    ofTranslate(pos.x, pos.y, 0);
    ofSetColor(0, 0, 0, hitOpacity(i));
    const std::string first = getFirstName(i), last = getLastName(i);
    float w1 = fontSmall.stringWidth(first);
    float w2 = fontSmall.stringWidth(last);
    fontSmall.drawString(first, (float)((double)smallCellWidth * 0.5 - (double)w1 * 0.5), (float)font_ySmall);
    fontSmall.drawString(last, (float)((double)smallCellWidth * 0.5 - (double)w2 * 0.5),
                         (float)((double)font_ySmall + (double)font_lineHeightSmall));
    ofPopMatrix();
}
