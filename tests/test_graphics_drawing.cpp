// The drawing layer seen through the recording renderer, and the font kit.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "ofFrameState.h"
#include "ofGraphics.h"
#include "ofPolyline.h"
#include "ofRecordingRenderer.h"
#include "ofUtils.h"
#include "ofxFTGL.h"
#include "support/testFolders.h"

namespace fs = std::filesystem;

namespace {

// The font tests load this file by its absolute path and assert that the load works, so on a
// machine without it they fail instead of being skipped.
const char* const kNarrow = "/usr/share/fonts/truetype/liberation/LiberationSansNarrow-Regular.ttf";

// The drawing calls take no renderer or context, so their state is shared by the whole process.
// Each test therefore starts with the recorder installed and an 800 x 600 frame begun, reads back
// what it drew through rec, and resets the frame state on the way out.
class Recording : public ::testing::Test {
protected:
    void SetUp() override {
        rec = ofRecordingRenderer::install();
        ofGraphicsBeginFrame(800, 600);
    }
    void TearDown() override { ofTesting::resetFrameState(); }
    std::shared_ptr<ofRecordingRenderer> rec;
};

}  // namespace

TEST_F(Recording, BeginFrameResetsMatrixAndStyle) {
    ofTranslate(50, 50);
    ofSetColor(1, 2, 3);
    ofNoFill();
    ofEnableAlphaBlending();
    // Neither push gets its pop, so the next frame has to start from the defaults even though the
    // last one ended with unbalanced stacks.
    ofPushMatrix();
    ofPushStyle();
    ofGraphicsBeginFrame(800, 600);
    ofRect(0, 0, 1, 1);
    const ofDrawRecord& r = rec->records().back();
    // With the old translation still in force this would be 50.
    EXPECT_EQ(r.x, 0);
    EXPECT_EQ(r.color, ofColor(255, 255, 255, 255));
    EXPECT_TRUE(r.fill);
    EXPECT_FALSE(r.alphaBlending);
}

TEST_F(Recording, MatrixStackComposesTranslateAndScale) {
    ofPushMatrix();
    ofTranslate(100, 50);
    ofScale(2, 3);
    ofTranslate(10, 10);
    ofRect(1, 2, 5, 4);
    ofPopMatrix();
    ofRect(1, 2, 5, 4);
    // The stack is empty here and the matrix is already back to the identity. It has to stay so,
    // which is why the third rectangle is expected at x 1 again.
    ofPopMatrix();  // unmatched: logged, ignored
    ofRect(1, 2, 5, 4);
    auto rects = rec->ofKind(ofDrawRecord::Rect);
    ASSERT_EQ(rects.size(), 3u);
    // The call made last applies to the shape first: x = 100 + 2 * (10 + 1) = 122 and y = 50 + 3 *
    // (10 + 2) = 86. The size takes the scale but not the translations, so 5 x 4 becomes 10 x 12.
    EXPECT_FLOAT_EQ(rects[0].x, 100 + 2 * 11);
    EXPECT_FLOAT_EQ(rects[0].y, 50 + 3 * 12);
    EXPECT_FLOAT_EQ(rects[0].w, 10);
    EXPECT_FLOAT_EQ(rects[0].h, 12);
    EXPECT_FLOAT_EQ(rects[1].x, 1);
    EXPECT_FLOAT_EQ(rects[2].x, 1);
}

TEST_F(Recording, NegativeSizesExtendLeftAndUp) {
    ofTranslate(10, 10);
    // The bottom edge lies at 249 + 10 = 259 and the height runs upward from there, so the record
    // holds the top edge, 134, and a positive height of 125.
    ofRect(172, 249, 3, -125);
    // The same sideways: the right edge is 70 + 10 = 80, and 60 to the left of it gives x 20 and
    // width 60.
    ofRect(70, -28, -60, 2);
    auto r = rec->ofKind(ofDrawRecord::Rect);
    ASSERT_EQ(r.size(), 2u);
    EXPECT_FLOAT_EQ(r[0].x, 182);
    EXPECT_FLOAT_EQ(r[0].y, 259 - 125);
    EXPECT_FLOAT_EQ(r[0].w, 3);
    EXPECT_FLOAT_EQ(r[0].h, 125);
    EXPECT_FLOAT_EQ(r[1].x, 20);
    EXPECT_FLOAT_EQ(r[1].w, 60);
}

TEST_F(Recording, StyleStackAndColourForms) {
    // One number sets red, green and blue alike and leaves the colour opaque: (7, 7, 7, 255).
    ofSetColor(7);
    ofRect(0, 0, 1, 1);
    ofPushStyle();
    ofSetColor(10, 20, 30, 40);
    ofNoFill();
    ofEnableAlphaBlending();
    ofSetLineWidth(3);
    ofRect(0, 0, 1, 1);
    EXPECT_FALSE(ofGetFill());
    // Colour, fill and blending return together to what they were at the push. The third
    // rectangle, drawn without setting anything again, proves it.
    ofPopStyle();
    ofRect(0, 0, 1, 1);
    // The second argument replaces the alpha of the colour passed in, so 255 becomes 9.
    ofSetColor(ofColor(1, 2, 3), 9);
    ofCircle(5, 5, 2);
    const auto& rs = rec->records();
    ASSERT_EQ(rs.size(), 4u);
    EXPECT_EQ(rs[0].color, ofColor(7, 7, 7, 255));
    EXPECT_EQ(rs[1].color, ofColor(10, 20, 30, 40));
    EXPECT_FALSE(rs[1].fill);
    EXPECT_TRUE(rs[1].alphaBlending);
    EXPECT_EQ(rs[1].lineWidth, 3);
    EXPECT_EQ(rs[2].color, ofColor(7, 7, 7, 255));
    EXPECT_TRUE(rs[2].fill);
    EXPECT_FALSE(rs[2].alphaBlending);
    EXPECT_EQ(rs[3].kind, ofDrawRecord::Circle);
    EXPECT_EQ(rs[3].color, ofColor(1, 2, 3, 9));
    // A circle is recorded by the left edge of its bounding box, not by its centre: 5 - 2 = 3.
    EXPECT_FLOAT_EQ(rs[3].x, 3);
}

TEST_F(Recording, BackgroundClearsAndIsRemembered) {
    ofBackground(255);
    ofBackground(10, 20, 30);
    auto bg = rec->ofKind(ofDrawRecord::Background);
    // Each call leaves its own record, while the getter below returns just the latest colour.
    ASSERT_EQ(bg.size(), 2u);
    EXPECT_EQ(bg[0].color, ofColor(255));
    EXPECT_EQ(ofGetBackgroundColor(), ofColor(10, 20, 30));
}

TEST_F(Recording, PolylineDrawsTransformedPoints) {
    ofPolyline line;
    line.addVertex(0, 0);
    line.addVertex(ofVec2f(10, 0));
    line.addVertex(ofVec3f(10, 10, 0));
    line.close();
    // The vertices were added before this translation, yet it still moves them, because the matrix
    // is applied at draw time: (10, 10, 0) is recorded as (15, 15, 0).
    ofTranslate(5, 5);
    ofNoFill();
    line.draw();
    ofPolyline().draw();  // empty: nothing
    auto p = rec->ofKind(ofDrawRecord::Polyline);
    ASSERT_EQ(p.size(), 1u);
    // Closing the line sets a flag and does not repeat the first vertex, so three points stay
    // three.
    ASSERT_EQ(p[0].points.size(), 3u);
    EXPECT_EQ(p[0].points[2], ofVec3f(15, 15, 0));
    EXPECT_TRUE(p[0].closed);
    EXPECT_FALSE(p[0].fill);
}

TEST(Polyline, CentroidIsTheAreaCentroidOrTheMeanWhenFlat) {
    ofPolyline l;
    // An L shape: its area centroid is not the mean of its corners.
    for (auto v : {ofVec2f(0, 0), ofVec2f(2, 0), ofVec2f(2, 1), ofVec2f(1, 1), ofVec2f(1, 2), ofVec2f(0, 2)})
        l.addVertex(v);
    // The shape is three unit squares centred at (0.5, 0.5), (1.5, 0.5) and (0.5, 1.5), so each
    // coordinate is 2.5 / 3 = 5 / 6. The mean of the six corners would be (1, 1), which tells the
    // two methods apart.
    ofVec2f c = l.getCentroid2D();
    EXPECT_NEAR(c.x, 5.0 / 6.0, 1e-5);
    EXPECT_NEAR(c.y, 5.0 / 6.0, 1e-5);
    // Two points enclose no area to divide by, so the result falls back to the mean of the
    // vertices: ((0 + 4) / 2, (0 + 2) / 2).
    ofPolyline flat;
    flat.addVertex(0, 0);
    flat.addVertex(4, 2);
    EXPECT_EQ(flat.getCentroid2D(), ofVec2f(2, 1));
    // With no vertices there is nothing to average either, and the origin is returned.
    EXPECT_EQ(ofPolyline().getCentroid2D(), ofVec2f(0, 0));
    EXPECT_FALSE(flat.isClosed());
    flat.setClosed(true);
    EXPECT_TRUE(flat.isClosed());
    EXPECT_EQ(flat.size(), 2u);
    flat.clear();
    EXPECT_EQ(flat.size(), 0u);
}

TEST_F(Recording, BitmapStringRecordsPositionTextAndColour) {
    ofSetColor(200, 200, 200, 255);
    ofPushMatrix();
    ofTranslate(30, 40);
    ofScale(2, 2);
    // The position goes through the matrix: x = 30 + 2 * 1 = 32 and y = 40 + 2 * -20 = 0.
    ofDrawBitmapString("prediction # 7", 1, -20);
    // A value that is not a string is turned into text first, so the record holds "42".
    ofDrawBitmapString(42, 0, 0);
    ofPopMatrix();
    auto s = rec->ofKind(ofDrawRecord::BitmapString);
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[0].text, "prediction # 7");
    EXPECT_FLOAT_EQ(s[0].x, 32);
    EXPECT_FLOAT_EQ(s[0].y, 0);
    EXPECT_EQ(s[0].color, ofColor(200, 200, 200, 255));
    EXPECT_EQ(s[1].text, "42");
    EXPECT_GT(ofBitmapCharWidth(), 5);
    // The text has 14 characters. The scale of 2 moves the position but does not enlarge the
    // glyphs, so the recorded width is 14 plain character widths.
    EXPECT_FLOAT_EQ(s[0].w, 14 * ofBitmapCharWidth());
}

TEST_F(Recording, FontDoublesTheLoadSizeAndSetSizeKeepsIt) {
    ofxFTGLFont font;
    ASSERT_TRUE(font.loadFont(kNarrow, 20, 0, false));
    // Loading at 20 gives 40, whereas setSize further down takes its number as it is. Passing the
    // size from getSize back to loadFont would therefore double it again.
    EXPECT_EQ(font.getSize(), 40);
    const float w40 = font.stringWidth("Lucía Ferrán");
    font.setSize(20);
    EXPECT_EQ(font.getSize(), 20);
    const float w20 = font.stringWidth("Lucía Ferrán");
    EXPECT_GT(w20, 50);
    EXPECT_NEAR(w40 / w20, 2.0, 0.1);
    EXPECT_EQ(font.stringWidth(""), 0);
    // Accented letters are letters, not replacement boxes or bytes.
    EXPECT_NEAR(font.stringWidth("é"), font.stringWidth("e"), 1.0);

    ofSetColor(0, 0, 0);
    ofTranslate(100, 0);
    font.drawString("Lucía", 10, 700);
    auto t = rec->ofKind(ofDrawRecord::FontText);
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].text, "Lucía");
    EXPECT_EQ(t[0].fontName, kNarrow);
    EXPECT_EQ(t[0].fontSize, 20);
    EXPECT_FLOAT_EQ(t[0].x, 110);
    EXPECT_FLOAT_EQ(t[0].y, 700);
    EXPECT_FLOAT_EQ(t[0].w, font.stringWidth("Lucía"));
    EXPECT_EQ(t[0].color, ofColor(0, 0, 0, 255));

    // The copy takes over the current size, 20, and not the 40 it had after loading.
    ofxFTGLFont copy = font;
    EXPECT_EQ(copy.getSize(), 20);
    EXPECT_FLOAT_EQ(copy.stringWidth("Lucía"), font.stringWidth("Lucía"));
}

// Sizes FreeType refuses (above 65535 pixels): the font says so once per
// size, measures 0 and draws nothing, and takes a sound size again.
TEST_F(Recording, RefusedFontSizeIsLoggedOnceAndDrawsNothing) {
    ofxFTGLFont font;
    ASSERT_TRUE(font.loadFont(kNarrow, 20, 0, false));
    const float good = font.stringWidth("Mateo");
    // logs tells whether this step should write the error line; a refused size that repeats the
    // previous one should stay silent.
    struct Step {
        int size;
        bool logs;
    };
    // The steps pin the limit from both sides, 65536 being refused and 65535 accepted. The sound
    // size 40 in between shows that a refusal does not stick to the font.
    const Step steps[] = {{2000000000, true}, {2000000000, false}, {40, false}, {65536, true}, {65535, false}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.size);
        // The capture spans setting, measuring and drawing, so the single line expected below is
        // the total for the three calls together.
        testing::internal::CaptureStderr();
        font.setSize(step.size);
        const float w = font.stringWidth("Mateo");
        font.drawString("Mateo", 10, 10);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(font.getSize(), step.size);  // the value as given, not clamped
        if (step.size > 65535) {
            EXPECT_EQ(w, 0);
            EXPECT_EQ(font.getAscender(), 0);
        } else {
            // Width grows in proportion to size, and good was measured at 40, the doubled load
            // size. At 65535 the expected width is good * 65535 / 40, with 2 % of leeway.
            EXPECT_NEAR(w, good * step.size / 40, good * step.size / 40 * 0.02);
        }
        if (step.logs) {
            const std::string line = "[error] ofxFTGLFont: cannot set the size of font " + std::string(kNarrow) +
                                     " to " + std::to_string(step.size) + " (";
            // Searching backwards from position 0 can match only at the very start, so this checks
            // that the output begins with the line.
            EXPECT_EQ(err.rfind(line, 0), 0u) << err;
            EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        } else
            EXPECT_EQ(err, "");
    }
    // A load at a size it cannot take (doubled: 200000) and its copy.
    testing::internal::CaptureStderr();
    ofxFTGLFont big;
    // The load still succeeds, since the file itself is fine; it is the size that is refused.
    EXPECT_TRUE(big.loadFont(kNarrow, 100000, 0, false));
    // Copying happens inside the capture, so a second message caused by the copy would be seen by
    // the search below.
    ofxFTGLFont copy = big;
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("to 200000"), std::string::npos) << err;
    // The second search starts one character past the first match; finding nothing means the
    // message came once.
    EXPECT_EQ(err.find("to 200000", err.find("to 200000") + 1), std::string::npos) << err;
    EXPECT_EQ(copy.stringWidth("Mateo"), 0);
    copy.drawString("Mateo", 0, 0);
    big.setSize(20);
    // At 20 the text is half as wide as at 40, where good was measured.
    EXPECT_NEAR(big.stringWidth("Mateo"), good / 2, 1);
    big.drawString("Mateo", 0, 0);
    auto t = rec->ofKind(ofDrawRecord::FontText);
    ASSERT_EQ(t.size(), 3u);  // at 40, at 65535, and the last
    EXPECT_EQ(t[0].fontSize, 40);
    EXPECT_EQ(t[1].fontSize, 65535);
    EXPECT_EQ(t[2].fontSize, 20);
}

// Bytes that are not UTF-8 (a Latin-1 name, a stray byte, a sequence cut
// off at the end) measure and draw as U+FFFD; valid text stays as it is.
TEST_F(Recording, BytesThatAreNotUtf8DrawAsTheReplacementCharacter) {
    ofxFTGLFont font;
    ASSERT_TRUE(font.loadFont(kNarrow, 20, 0, false));
    const float replacement = font.stringWidth("\xEF\xBF\xBD");
    // A width of 0 would let the comparisons below pass without proving anything.
    ASSERT_GT(replacement, 0);
    // The literal is split because a hex escape swallows each hex digit that follows, and "a" is
    // one. The byte ED announces a longer sequence that "a" does not continue, so that byte alone
    // is replaced and the letter survives.
    EXPECT_FLOAT_EQ(font.stringWidth("Luc\xED" "a"), font.stringWidth("Luc\xEF\xBF\xBD" "a"));
    // Each stray byte gets a replacement of its own; the two are not merged into one.
    EXPECT_FLOAT_EQ(font.stringWidth("\xFF\xFE"), 2 * replacement);
    EXPECT_FLOAT_EQ(font.stringWidth("Ana\xC3"), font.stringWidth("Ana") + replacement);
    font.drawString("In\xE9s", 0, 0);
    font.drawString("Ferr\xC3\xA1n", 0, 0);
    auto t = rec->ofKind(ofDrawRecord::FontText);
    ASSERT_EQ(t.size(), 2u);
    // The recorder receives the repaired text, not the bytes that were passed in.
    EXPECT_EQ(t[0].text, "In\xEF\xBF\xBDs");
    EXPECT_FLOAT_EQ(t[0].w, font.stringWidth("In\xE9s"));
    EXPECT_EQ(t[1].text, "Ferrán");
}

TEST_F(Recording, UnloadableFontLogsAndDrawsNothing) {
    ScopedTempDir tmp("font");
    const fs::path dir = tmp.path();
    // The temporary stream is closed at the end of this statement, so the content is on disk
    // before the font is loaded.
    std::ofstream(dir / "BROKEN.OTF") << "not a font";
    ofSetDataPathRoot(dir.string() + "/");
    for (const char* file : {"MISSING.OTF", "BROKEN.OTF"}) {
        ofxFTGLFont font;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(font.loadFont(file, 20, 0, false));
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find("[error]"), std::string::npos) << log;
        EXPECT_NE(log.find(std::string("Error loading font ") + file), std::string::npos) << log;
        EXPECT_FALSE(font.isLoaded());
        EXPECT_EQ(font.stringWidth("anything"), 0);
        // Setting a size on a font that failed to load must not make it drawable; the empty record
        // list at the end covers this.
        font.setSize(30);
        font.drawString("anything", 0, 0);
    }
    // No load was even tried here, which is a different state from a load that failed.
    ofxFTGLFont never;
    never.drawString("anything", 0, 0);
    EXPECT_EQ(never.stringWidth("anything"), 0);
    EXPECT_TRUE(rec->ofKind(ofDrawRecord::FontText).empty());
}

TEST_F(Recording, FontFilesResolveInTheDataFolder) {
    ScopedTempDir tmp("fontdata");
    const fs::path dir = tmp.path();
    // The copy goes by another name, and the load below gives just that bare name, so it has to be
    // found through the data root.
    fs::copy_file(kNarrow, dir / "HELVETICALTSTD-COND.OTF");
    ofSetDataPathRoot(dir.string() + "/");
    ofxFTGLFont font;
    EXPECT_TRUE(font.loadFont("HELVETICALTSTD-COND.OTF", 44));
    EXPECT_EQ(font.getSize(), 88);
    EXPECT_GT(font.stringWidth("Mateo"), 0);
}
