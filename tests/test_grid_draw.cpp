// The big grid, the small grid and the picked portrait as the recording
// renderer sees them.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>

#include "imageGrid.h"
#include "oneImage.h"
#include "ofRecordingRenderer.h"
#include "test_grid_data.h"

using gridtest::DataFolder;

namespace {

// The number is read from the two characters after the prefix, in decimal, so "portraits/p_07.png"
// gives 7. This holds for names made by portraitName up to index 99; a source without digits there
// makes stoi throw.
int portraitOf(const ofDrawRecord& r) {
    // "portraits/p_NN.png"
    return std::stoi(r.source.substr(std::string("portraits/p_").size(), 2));
}

// The folder, the grid and the picked portrait are built once and shared by the tests of this
// suite, while the recorder is set up anew around each one. What a test changes on the shared
// objects stays for the next, apart from the two things SetUp resets, so a test sets the positions
// it relies on or puts them back.
class GridDrawing : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Constructing the folder also points the data path at it, so it has to come before both
        // setup calls, which read the names, portraits and font from there.
        data = new DataFolder("draw");
        data->writeNames();
        data->writePortraits(43);
        // setup works out the small cells from the window width, 1920 / 8 = 240, so the size must
        // be known before it runs.
        ofSetWindowSizeForTesting(1920, 1080);
        grid = new imageGrid;
        picked = new oneImage;
        testing::internal::CaptureStdout();
        grid->setup(8, 6);
        picked->setup();
        testing::internal::GetCapturedStdout();
        // These are just settings until update applies them to the loaded fonts; without the
        // update below the fonts would keep the sizes they were loaded with.
        grid->font_size = 20;
        grid->font_sizeSmall = 12;
        grid->update();
        // The picked portrait has no geometry of its own and takes the full-size cell from the
        // grid: 650 x 841 with margins of 183 and 165.
        picked->setWidth(grid->getPortraitWidth());
        picked->setHeight(grid->getPortraitHeight());
        picked->setWidthMargin(grid->getPortraitWidthMargin());
        picked->setHeightMargin(grid->getPortraitHeightMargin());
        picked->bigFontSize = 40;
        picked->update();
    }
    static void TearDownTestSuite() {
        delete picked;
        delete grid;
        delete data;
    }
    void SetUp() override {
        rec = ofRecordingRenderer::install();
        ofGraphicsBeginFrame(1920, 1080);
        // The border copies and the hit counts go back to a known state here. Font positions are
        // not reset.
        grid->setDrawExtra(true);
        for (int& h : grid->personHits) h = 0;
    }
    void TearDown() override { ofRecordingRenderer::uninstall(); }

    // Static because SetUpTestSuite runs without a fixture object; it also lets lambdas without a
    // capture reach them.
    static DataFolder* data;
    static imageGrid* grid;
    static oneImage* picked;
    std::shared_ptr<ofRecordingRenderer> rec;
};

DataFolder* GridDrawing::data = nullptr;
imageGrid* GridDrawing::grid = nullptr;
oneImage* GridDrawing::picked = nullptr;

// Portrait per cell (row by row, columns 0..9) with the border copies on.
const int kFullTable[8][10] = {
    {39, 32, 33, 34, 35, 36, 37, 38, 39, 32}, {7, 0, 1, 2, 3, 4, 5, 6, 7, 0},
    {15, 8, 9, 10, 11, 12, 13, 14, 15, 8},    {23, 16, 17, 18, 19, 20, 21, 22, 23, 16},
    {31, 24, 25, 26, 27, 28, 29, 30, 31, 24}, {39, 32, 33, 34, 35, 36, 37, 38, 39, 32},
    {10, 40, 41, 42, 19, 20, 21, 22, 23, 40}, {7, 0, 1, 2, 3, 4, 5, 6, 7, 0},
};

// Cell -> portrait from the image records, each cell checked to be drawn once.
std::map<std::pair<int, int>, int> cellsOf(const std::vector<ofDrawRecord>& images) {
    std::map<std::pair<int, int>, int> cells;
    for (const auto& r : images) {
        // Undoes the placing of a portrait: half the margins, 183 / 2 = 91.5 and 165 / 2 = 82.5,
        // come off before dividing by the cell size. An x of 741.5 gives (741.5 - 91.5) / 650 =
        // column 1. A result that is not whole means the portrait is off its cell.
        const float cx = (r.x - 91.5f) / 650.f, cy = (r.y - 82.5f) / 841.f;
        EXPECT_FLOAT_EQ(cx, std::round(cx)) << r.x;
        EXPECT_FLOAT_EQ(cy, std::round(cy)) << r.y;
        EXPECT_EQ(r.w, 467);
        EXPECT_EQ(r.h, 676);
        EXPECT_EQ(r.color, ofColor(255, 255, 255, 255));
        // Rounded, not cut, so that a quotient just under a whole number still lands in the right
        // cell.
        auto key = std::make_pair((int)std::lround(cx), (int)std::lround(cy));
        // Checked before the entry is stored, as a second portrait in the same cell would silently
        // replace the first and leave just a smaller map.
        EXPECT_EQ(cells.count(key), 0u) << "cell drawn twice: " << key.first << ", " << key.second;
        cells[key] = portraitOf(r);
    }
    return cells;
}

}  // namespace

TEST_F(GridDrawing, BigGridWithBorderCopiesFillsTheTenByEightTable) {
    grid->draw(0, 0);
    const auto images = rec->ofKind(ofDrawRecord::Image);
    // The 43 main cells and 37 border copies make up 10 x 8 = 80. It is an ASSERT because the loop
    // below indexes the records.
    ASSERT_EQ(images.size(), 80u);
    // Main cells come first, in portrait order.
    for (int j = 0; j < 43; ++j) EXPECT_EQ(portraitOf(images[j]), j);
    const auto cells = cellsOf(images);
    for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 10; ++col) {
            auto it = cells.find({col, row});
            ASSERT_NE(it, cells.end()) << col << ", " << row;
            EXPECT_EQ(it->second, kFullTable[row][col]) << "cell " << col << ", " << row;
        }
    // Every portrait's names follow all the portraits: 80 cells, portrait 5 with one line.
    const auto texts = rec->ofKind(ofDrawRecord::FontText);
    // Portrait 5 (no last name) shows in its main cell and in the bottom row.
    EXPECT_EQ(texts.size(), 80u * 2 - 2);
    // 80 portraits and 80 * 2 - 2 = 158 name lines account for the whole drawing, so a stray
    // rectangle or other record would show up here.
    EXPECT_EQ(rec->records().size(), 80u + 158);
    for (size_t i = 0; i < 80; ++i) EXPECT_EQ(rec->records()[i].kind, ofDrawRecord::Image) << i;
}

TEST_F(GridDrawing, WithoutBorderCopiesOnlyTheMainCellsAndTheirNamesAppear) {
    grid->setDrawExtra(false);
    grid->draw(0, 0);
    const auto images = rec->ofKind(ofDrawRecord::Image);
    ASSERT_EQ(images.size(), 43u);
    const auto cells = cellsOf(images);
    // Column 0 and row 0 belong to the border even when it is not drawn, hence the 1 added to
    // both. Portrait 42 sits in column 1 + 42 % 8 = 3, row 1 + 42 / 8 = 6.
    for (int j = 0; j < 43; ++j) EXPECT_EQ(cells.at({1 + j % 8, 1 + j / 8}), j);
    EXPECT_EQ(rec->ofKind(ofDrawRecord::FontText).size(), 43u * 2 - 1);
}

TEST_F(GridDrawing, NamesAreCentredOnTheCellAtTheConfiguredBaselines) {
    grid->font_y = 700;
    grid->font_lineHeight = 20;
    grid->setDrawExtra(false);
    grid->draw(0, 0);
    const auto texts = rec->ofKind(ofDrawRecord::FontText);
    ASSERT_EQ(texts.size(), 85u);
    // Runs apart from i because portrait 5 has a single text record: the lines of portrait 6 start
    // at record 11, not 12.
    size_t k = 0;
    for (int i = 0; i < 43; ++i) {
        const float cx = (1 + i % 8) * 650.f, cy = (1 + i / 8) * 841.f;
        const std::string first = i == 5 ? "Cher" : "First" + std::to_string(i);
        const ofDrawRecord& a = texts[k++];
        EXPECT_EQ(a.text, first);
        // The middle of the text is compared, not its left edge, so the check does not depend on
        // how wide the font makes a name; 325 is half the cell width.
        EXPECT_NEAR(a.x + a.w / 2, cx + 325, 1e-3);
        EXPECT_FLOAT_EQ(a.y, cy + 700);
        EXPECT_EQ(a.color, ofColor(0, 0, 0, 255));
        EXPECT_EQ(a.fontSize, 20);
        if (i == 5) continue;  // an empty last name draws no second line
        const ofDrawRecord& b = texts[k++];
        EXPECT_EQ(b.text, "Last" + std::to_string(i));
        EXPECT_NEAR(b.x + b.w / 2, cx + 325, 1e-3);
        EXPECT_FLOAT_EQ(b.y, cy + 720);
    }
    // A changed baseline moves every name line at the next draw.
    rec->clearRecords();
    grid->font_y = 650;
    grid->draw(0, 0);
    // The first text belongs to portrait 0, whose main cell is in row 1 and so starts at y = 841.
    EXPECT_FLOAT_EQ(rec->ofKind(ofDrawRecord::FontText)[0].y, 841 + 650);
    grid->font_y = 700;
}

TEST_F(GridDrawing, DrawIgnoresItsArgumentsAndFollowsTheCallersMatrix) {
    grid->draw(0, 0);
    // A copy, so that clearing the recorder does not empty it before the comparison.
    const auto a = rec->records();
    rec->clearRecords();
    grid->draw(100, 200);
    const auto b = rec->records();
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].kind, b[i].kind);
        EXPECT_EQ(a[i].x, b[i].x);
        EXPECT_EQ(a[i].y, b[i].y);
        EXPECT_EQ(a[i].text, b[i].text);
        EXPECT_EQ(a[i].imageId, b[i].imageId);
    }
    // As the controller places it: window centre, zoom, pan.
    rec->clearRecords();
    ofPushMatrix();
    ofTranslate(960, 540);
    ofScale(0.5f, 0.5f, 1);
    // Moves the origin of portrait 0's main cell to the window centre before the zoom. Its image
    // then starts at 960 + 91.5 * 0.5 = 1005.75, since the recorder reports positions and sizes
    // after the matrix.
    ofTranslate(-650, -841);
    grid->draw(0, 0);
    ofPopMatrix();
    const auto first = rec->ofKind(ofDrawRecord::Image)[0];
    EXPECT_FLOAT_EQ(first.x, 960 + 91.5f * 0.5f);
    EXPECT_FLOAT_EQ(first.y, 540 + 82.5f * 0.5f);
    EXPECT_FLOAT_EQ(first.w, 233.5f);
}

TEST_F(GridDrawing, SmallGridOpacitiesAndHitBars) {
    // Opacity goes from 100 to 255 and the bar from 1 to 249 over 0 to 100 hits. Half way, 100 +
    // 155 * 0.5 = 177.5 is cut to 177 and the bar is 1 + 248 * 0.5 = 125. From 100 hits on both
    // stay at their maximum, as the case with 250 shows.
    grid->personHits[0] = 0;
    grid->personHits[1] = 50;
    grid->personHits[2] = 100;
    grid->personHits[3] = 250;
    grid->drawSmall(0, 0);
    // drawSmall turns blending on for its portraits, as the records below confirm, and has to
    // leave it off for whatever is drawn next.
    EXPECT_FALSE(ofGetStyle().alphaBlending);
    const auto images = rec->ofKind(ofDrawRecord::Image);
    const auto bars = rec->ofKind(ofDrawRecord::Rect);
    ASSERT_EQ(images.size(), 43u);
    ASSERT_EQ(bars.size(), 43u);
    struct Case { int i, alpha, bar; };
    for (const Case& c : {Case{0, 100, 1}, Case{1, 177, 125}, Case{2, 255, 249}, Case{3, 255, 249}, Case{42, 100, 1}}) {
        SCOPED_TRACE(c.i);
        const ofDrawRecord& im = images[c.i];
        EXPECT_EQ(portraitOf(im), c.i);
        // The offsets are half the small margins, 67.569 / 2 and 60.923 / 2.
        EXPECT_NEAR(im.x, (c.i % 8) * 240 + 33.785f, 1e-3);
        EXPECT_NEAR(im.y, (c.i / 8) * 310.523f + 30.462f, 1e-3);
        EXPECT_NEAR(im.w, 172, 1e-3);
        EXPECT_NEAR(im.h, 249, 1e-3);
        EXPECT_EQ(im.color, ofColor(255, 255, 255, c.alpha));
        EXPECT_TRUE(im.alphaBlending);
        const ofDrawRecord& bar = bars[c.i];
        EXPECT_NEAR(bar.x, im.x + 172, 1e-3);
        EXPECT_FLOAT_EQ(bar.w, 3);
        EXPECT_NEAR(bar.h, c.bar, 1e-3);
        EXPECT_NEAR(bar.y + bar.h, im.y + 249, 1e-3);  // rises from the image's bottom edge
        EXPECT_EQ(bar.color, ofColor(160, 0, 0, 255));
        EXPECT_TRUE(bar.fill);
    }
    // Names: after every portrait, black with the portrait's opacity, centred on the cell.
    const auto texts = rec->ofKind(ofDrawRecord::FontText);
    ASSERT_EQ(texts.size(), 85u);
    // Portrait 0 takes text records 0 and 1, so record 2 is the first name of portrait 1, in the
    // cell that spans x = 240 to 480.
    EXPECT_EQ(texts[2].text, "First1");
    EXPECT_EQ(texts[2].color, ofColor(0, 0, 0, 177));
    EXPECT_NEAR(texts[2].x + texts[2].w / 2, 240 + 120, 1e-3);
    // Baselines 0 and 10 are the values the small grid starts with; this suite does not configure
    // them, so a test that changes them must restore them.
    EXPECT_FLOAT_EQ(texts[2].y, 0);
    EXPECT_FLOAT_EQ(texts[3].y, 10);
    EXPECT_EQ(texts[2].fontSize, 12);
    // firstText starts past the last record so that the first text found, whatever its index,
    // becomes the minimum.
    size_t lastImage = 0, firstText = rec->records().size();
    for (size_t i = 0; i < rec->records().size(); ++i) {
        if (rec->records()[i].kind == ofDrawRecord::Image) lastImage = i;
        if (rec->records()[i].kind == ofDrawRecord::FontText) firstText = std::min(firstText, i);
    }
    EXPECT_LT(lastImage, firstText);
}

TEST_F(GridDrawing, PickedPortraitAndItsNamesAtThreeScales) {
    picked->bigFont_y = 100;
    picked->bigFont_lineHeight = 10;
    const ofImage portrait = grid->fullImages[7];
    for (float scale : {0.5f, 1.0f, 2.0f}) {
        SCOPED_TRACE(scale);
        rec->clearRecords();
        // The number 12345 matches no portrait: the picture comes from the image passed in, not
        // from this argument.
        picked->drawOnePortrait(portrait, 12345, ofVec3f(0, 384, 0), scale);
        picked->drawOneBigFont(12345, ofVec3f(0, 384, 0), scale, "Lucía", "Ferrán");
        const auto im = rec->ofKind(ofDrawRecord::Image);
        ASSERT_EQ(im.size(), 1u);
        EXPECT_EQ(portraitOf(im[0]), 7);
        EXPECT_EQ(im[0].imageId, portrait.getContentId());
        // Scale affects the size but not the offset. The margins are halved as whole numbers, 183
        // / 2 = 91 and 165 / 2 = 82, unlike the 91.5 and 82.5 of the big grid.
        EXPECT_FLOAT_EQ(im[0].x, 91);
        EXPECT_FLOAT_EQ(im[0].y, 384 + 82);
        EXPECT_FLOAT_EQ(im[0].w, 467 * scale);
        EXPECT_FLOAT_EQ(im[0].h, 676 * scale);
        EXPECT_EQ(im[0].color, ofColor(255, 255, 255, 255));
        const auto t = rec->ofKind(ofDrawRecord::FontText);
        ASSERT_EQ(t.size(), 2u);
        // The names are centred on the scaled cell width, while their baselines below stay at the
        // same height for the three scales.
        EXPECT_NEAR(t[0].x + t[0].w / 2, 325 * scale, 1e-3);
        EXPECT_NEAR(t[1].x + t[1].w / 2, 325 * scale, 1e-3);
        EXPECT_FLOAT_EQ(t[0].y, 384 + 100);
        EXPECT_FLOAT_EQ(t[1].y, 384 + 110);
        EXPECT_EQ(t[0].color, ofColor(0, 0, 0, 255));
        EXPECT_EQ(t[0].fontSize, 40);
    }
    EXPECT_EQ(ofGetStyle().color, ofColor(0, 0, 0, 255));  // the colour the info text draws in
    rec->clearRecords();
    picked->drawOneBigFont(0, ofVec3f(10, 0, 0), 1, "Cher", "");
    EXPECT_EQ(rec->ofKind(ofDrawRecord::FontText).size(), 1u);
}

TEST_F(GridDrawing, NamesCentreOnThePositionBeforeTheCellWidthIsSet) {
    oneImage fresh;
    // This object gets a loaded font but no setup and no cell width, so half the width adds
    // nothing and the text is centred on x = 50 itself.
    fresh.font = picked->font;
    fresh.drawOneBigFont(0, ofVec3f(50, 0, 0), 1, "Mateo", "Quiroga");
    const auto t = rec->ofKind(ofDrawRecord::FontText);
    ASSERT_EQ(t.size(), 2u);
    EXPECT_NEAR(t[0].x + t[0].w / 2, 50, 1e-3);
    EXPECT_NEAR(t[1].x + t[1].w / 2, 50, 1e-3);
}

// Positions from a hand-edited settings file are taken as they stand, even
// near the int limit: the second name line sits a line below the first, not
// wrapped round to a negative position.
TEST_F(GridDrawing, SecondNameLinesNearTheIntLimitStayBelowTheFirst) {
    const int big = 2000000000;
    // Computed in float: as a 32-bit int the sum of 4000000000 would pass the limit of 2147483647
    // and wrap to -294967296.
    const float expected = 2.f * big;
    // The objects are shared with the other tests, so the six positions are kept here and put back
    // at the end in the same order.
    const int kept[] = {grid->font_y, grid->font_lineHeight, grid->font_ySmall, grid->font_lineHeightSmall,
                        picked->bigFont_y, picked->bigFont_lineHeight};
    grid->setDrawExtra(false);
    grid->font_y = big;
    grid->font_lineHeight = big;
    grid->font_ySmall = big;
    grid->font_lineHeightSmall = big;
    picked->bigFont_y = big;
    picked->bigFont_lineHeight = big;
    struct Case {
        const char* what;
        std::function<void()> draw;
        float cellTop;
    };
    const Case cases[] = {
        {"big grid", [] { grid->draw(0, 0); }, 841},
        {"small grid", [] { grid->drawSmall(0, 0); }, 0},
        {"picked portrait", [] { picked->drawOneBigFont(0, ofVec3f(0, 0, 0), 1, "Lucía", "Ferrán"); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rec->clearRecords();
        c.draw();
        const auto t = rec->ofKind(ofDrawRecord::FontText);
        ASSERT_GE(t.size(), 2u);
        EXPECT_FLOAT_EQ(t[0].y, c.cellTop + (float)big);
        // Floats near 4000000000 are 256 apart, so the comparison is coarse, but it still tells
        // the sum from a wrapped negative value.
        EXPECT_FLOAT_EQ(t[1].y, c.cellTop + expected);
    }
    grid->font_y = kept[0];
    grid->font_lineHeight = kept[1];
    grid->font_ySmall = kept[2];
    grid->font_lineHeightSmall = kept[3];
    picked->bigFont_y = kept[4];
    picked->bigFont_lineHeight = kept[5];
}
