/*
 * Checks what the controller's draw puts on a 1920 by 1080 screen by reading a list of recorded
 * draw calls instead of pixels. The fixture fills the controller by hand, sets the test clock past
 * the intro and installs the recorder last; a test then sets a few fields, draws, and looks
 * records up by kind, text, image or position. The list is in drawing order, so a lower index
 * means further back. The second fixture adds numbered text entries and calls the drawing of the
 * information text directly, without the rest of the screen.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "controllerFixture.h"

// The composition read back through the recording renderer.
class ControllerScreen : public ControllerTest {
protected:
    void SetUp() override {
        ControllerTest::SetUp();
        app->loadPanels();
        app->loadInfoFonts();
        app->applyInfoFontSize();
        app->grid.update();
        app->pickedPortrait.setup();
        app->pickedPortrait.update();
        app->allocateLivePortrait();
        app->applyLivePortraitSize();
        app->camWidth = 480;
        app->camHeight = 640;
        app->camImage.allocate(480, 640, OF_IMAGE_COLOR);
        app->faceImage.allocate(28, 34, OF_IMAGE_COLOR);
        // A 54-person model's representative images.
        app->theFaceRecognizer.uniquePersonCount = 54;
        // The count above and this list are set separately and have to agree: one image for each
        // of the labels 0 to 53.
        for (int i = 0; i < 54; i++) {
            ofImage img;
            img.allocate(28, 34, OF_IMAGE_GRAYSCALE);
            app->theFaceRecognizer.personImages.push_back(img);
        }
        // With a 10-second intro begun at 0, a clock of 100 is well past its end; a test that
        // wants the intro moves introStart to 100.
        app->introStart = 0;
        app->introDuration = 10;
        ofSetTestClock(100);
        rec = ofRecordingRenderer::install();
    }
    // Clearing first leaves the records of a single frame; without it, a lookup after a second
    // draw would still find items of the first.
    void draw() {
        rec->clearRecords();
        app->draw();
    }
    // Index of the first record matching, or -1.
    int indexOf(std::function<bool(const ofDrawRecord&)> match) const {
        const auto& r = rec->records();
        for (size_t i = 0; i < r.size(); i++)
            if (match(r[i])) return (int)i;
        return -1;
    }
    // The whole string has to match, leading blanks included, and only text drawn with a font
    // counts; bitmap strings are a separate kind.
    int textIndex(const std::string& text) const {
        return indexOf([&](const ofDrawRecord& r) { return r.kind == ofDrawRecord::FontText && r.text == text; });
    }
    int imageIndex(const ofImage& img) const {
        return indexOf([&](const ofDrawRecord& r) {
            return r.kind == ofDrawRecord::Image && r.imageId == img.getContentId();
        });
    }
    // Writes a result into the tracker as if a face had been found: 66 points in six rows of 11, x
    // from 200 to 280 and y from 250 to 300. The box is set on its own, not computed from the
    // points.
    void publishFace() {
        auto& res = publishedResult(app->tracker);
        res.found = true;
        res.points.clear();
        for (int i = 0; i < 66; i++) res.points.push_back(ofVec2f(200 + (i % 11) * 8, 250 + (i / 11) * 10));
        app->faceBox.set(200, 250, 80, 80);
    }
    std::shared_ptr<ofRecordingRenderer> rec;
};

// introStart equals the clock, so the intro has just begun. The panels and a live face are
// switched on to show that neither adds anything to the screen meanwhile.
TEST_F(ControllerScreen, IntroAloneWhileItRunsWithAShrinkingBar) {
    app->introStart = 100;
    app->showGui = true;
    app->liveFaceFound = true;
    draw();
    for (const char* t : {"Quillmera", "versión v_22", "cargando", "Favor mover la cámara en ángulo",
                          "para alinear al espectador con la pantalla."})
        EXPECT_GE(textIndex(t), 0) << t;
    // Only the camera image among the images, no panel, marker or grid.
    auto images = rec->ofKind(ofDrawRecord::Image);
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0].imageId, app->camImage.getContentId());
    // Centred: half the window, 960, less half of the 480-pixel camera image.
    EXPECT_FLOAT_EQ(images[0].x, 960 - 240);
    EXPECT_FLOAT_EQ(images[0].y, 500);
    EXPECT_TRUE(rec->ofKind(ofDrawRecord::BitmapString).empty());

    // The bar is recognised by its height of 2; -1 means that no such rectangle was drawn and
    // cannot be taken for a width.
    auto barWidth = [&] {
        for (const auto& r : rec->ofKind(ofDrawRecord::Rect))
            if (r.h == 2) return r.w;
        return -1.0f;
    };
    // The width follows the time left: 60 with all 10 seconds to go, 30 at clock 105 with 5 of
    // them left.
    EXPECT_FLOAT_EQ(barWidth(), 60);
    ofSetTestClock(105);
    draw();
    EXPECT_FLOAT_EQ(barWidth(), 30);

    // English for 1, and for a language that has no texts of its own.
    for (int lang : {1, 2}) {
        app->language = lang;
        draw();
        EXPECT_GE(textIndex("Quillmere"), 0);
        EXPECT_GE(textIndex("version v_22"), 0);
        EXPECT_GE(textIndex("are in line with the display."), 0);
    }
}

TEST_F(ControllerScreen, ViewerLayoutBackToFront) {
    app->liveFaceFound = true;
    app->currentPersonID = 7;
    draw();
    int live = imageIndex(app->livePortraitImage);
    int small0 = imageIndex(app->grid.smallImages[0]);
    int picked = imageIndex(app->grid.fullImages[7]);
    // Only a First7 drawn after the picked portrait counts. The address difference gives the
    // record's index, which works because indexOf hands over references into the list itself.
    int names = indexOf([&](const ofDrawRecord& r) {
        return r.kind == ofDrawRecord::FontText && r.text == "First7" && &r - &rec->records()[0] > picked;
    });
    int info = indexOf([](const ofDrawRecord& r) { return r.kind == ofDrawRecord::FontText && r.y == 540; });
    // One presence check is enough: a missing item has index -1, which breaks the rising chain
    // below.
    ASSERT_GE(live, 0);
    EXPECT_LT(live, small0);
    EXPECT_LT(small0, picked);
    EXPECT_LT(picked, names);
    EXPECT_LT(names, info);
    const auto& lp = rec->records()[live];
    EXPECT_FLOAT_EQ(lp.x, 960);
    EXPECT_FLOAT_EQ(lp.y, 540);
    EXPECT_FLOAT_EQ(lp.w, 540);
    EXPECT_FLOAT_EQ(lp.h, 540);
    // the big grid is not drawn, nor the camera view
    EXPECT_LT(imageIndex(app->camImage), 0);
}

TEST_F(ControllerScreen, CameraViewShowsTheFaceBoxButNothingOfLabelZero) {
    app->showCamera = true;
    publishFace();
    draw();
    auto strings = rec->ofKind(ofDrawRecord::BitmapString);
    EXPECT_TRUE(std::none_of(strings.begin(), strings.end(),
                             [](const ofDrawRecord& r) { return r.text.rfind("prediction # ", 0) == 0; }));
    auto rects = rec->ofKind(ofDrawRecord::Rect);
    EXPECT_TRUE(std::any_of(rects.begin(), rects.end(), [](const ofDrawRecord& r) {
        return !r.fill && r.x == 200 && r.y == 250 && r.w == 80 && r.h == 80;
    }));
    // the face image directly under the camera image
    int face = imageIndex(app->faceImage);
    ASSERT_GE(face, 0);
    EXPECT_FLOAT_EQ(rec->records()[face].y, 640);
    // the tracked-face marker, and no lock marker
    EXPECT_TRUE(std::any_of(rects.begin(), rects.end(), [](const ofDrawRecord& r) {
        return r.fill && r.x == 0 && r.y == 1075 && r.w == 5;
    }));
    EXPECT_TRUE(std::none_of(rects.begin(), rects.end(), [](const ofDrawRecord& r) {
        return r.fill && r.x == 15 && r.y == 1075;
    }));
}

TEST_F(ControllerScreen, TwelveVotedLabelsStartASecondThumbnailRow) {
    app->showCamera = true;
    // Labels 0, 3, 6 and so on up to 33 get 1 to 12 hits, so label 3 has the 2 hits that the bar
    // check at the end looks for.
    for (int i = 0; i < 12; i++) app->labelHits[i * 3] = 1 + i;
    draw();
    std::vector<ofDrawRecord> thumbs;
    for (const auto& r : rec->ofKind(ofDrawRecord::Image))
        if (r.w == 50 && r.h == 50) thumbs.push_back(r);
    ASSERT_EQ(thumbs.size(), 12u);
    // Eleven 50-pixel thumbnails make a row: index 10 starts at 640 + 10 * 50 = 1140, and index 11
    // goes back to 640, one row down.
    EXPECT_FLOAT_EQ(thumbs[0].x, 640);
    EXPECT_FLOAT_EQ(thumbs[10].x, 640 + 500);
    EXPECT_FLOAT_EQ(thumbs[10].y, 0);
    EXPECT_FLOAT_EQ(thumbs[11].x, 640);
    EXPECT_FLOAT_EQ(thumbs[11].y, 50);
    // a vote bar rises labelHits pixels from H - 100
    auto rects = rec->ofKind(ofDrawRecord::Rect);
    float bw = 1920.0f / 54;
    // Label 3 begins three bar widths in, at 3 * 1920 / 54 = 106.67. That is no whole number,
    // hence the tolerance on x alone.
    EXPECT_TRUE(std::any_of(rects.begin(), rects.end(), [&](const ofDrawRecord& r) {
        return !r.fill && std::fabs(r.x - 3 * bw) < 1e-3 && r.y == 1080 - 100 - 2 && r.h == 2;
    }));
}

TEST_F(ControllerScreen, TheLostFacesOutlineFadesOverTheWait) {
    app->liveFaceFound = true;
    for (auto& outline : app->featureOutlines) {
        outline.addVertex(10, 10);
        outline.addVertex(20, 30);
    }
    app->livePortraitRect.set(0, 0, 480, 480);
    app->faceLostZoomWait = 1;
    // Last seen half a second before the clock's 100, which is half of the 1-second wait, so the
    // alpha is 255 * 0.5 = 127.5. The recorded colours hold whole numbers and show 127.
    app->lastFoundTime = 99.5f;
    draw();
    EXPECT_NEAR(app->faceOutlineAlpha, 127.5f, 1e-3);
    auto lines = rec->ofKind(ofDrawRecord::Polyline);
    ASSERT_EQ(lines.size(), 18u);
    EXPECT_EQ(lines[0].color, ofColor(200, 200, 200, 127));
    EXPECT_EQ(lines[17].color, ofColor(255, 255, 255, 127));
    EXPECT_TRUE(lines[0].alphaBlending);
    // Now 1.5 seconds have passed, more than the wait. The check asks for at most 0, so the value
    // may run below zero.
    ofSetTestClock(101);
    draw();
    EXPECT_LE(app->faceOutlineAlpha, 0);
}

TEST_F(ControllerScreen, PanelsStatusLineAndTheRotationWarning) {
    app->showGui = true;
    // The warning depends on orientation, not on the bare number: going from 1 to 3 raises
    // nothing, going from 1 to 0 does.
    app->camRotateAtStart = 1;
    app->camRotateAmt = 3;
    draw();
    EXPECT_LT(textIndex("You selected a new camera rotation value."), 0);  // same orientation
    auto strings = rec->ofKind(ofDrawRecord::BitmapString);
    EXPECT_TRUE(std::any_of(strings.begin(), strings.end(), [](const ofDrawRecord& r) {
        return r.text == "used method  with 54 people" && r.x == 10 && r.y == 1080 - 155;
    }));
    app->camRotateAmt = 0;
    draw();
    int warning = textIndex("You selected a new camera rotation value.");
    ASSERT_GE(warning, 0);
    EXPECT_EQ(rec->records()[warning].color, ofColor(255, 0, 0));
    EXPECT_FLOAT_EQ(rec->records()[warning].y, 540);
    EXPECT_GE(textIndex("Pleas exit the software and restart it, only then will the new setting take effect."), 0);
    // The rotation still differs from the one at the start; hiding the panels is enough to take
    // the warning away.
    app->showGui = false;
    draw();
    EXPECT_LT(textIndex("You selected a new camera rotation value."), 0);
}

// The information text, segment by segment, with the widths the loaded
// fonts give.
class ControllerInfoText : public ControllerScreen {
protected:
    void SetUp() override {
        ControllerScreen::SetUp();
        // Entry n reads "e" followed by n, so a drawn text tells which entry it came from.
        for (int i = 0; i < 30; i++) app->infoTextLines.push_back("e" + std::to_string(i));
        app->infoTextLines.push_back("");
        app->currentPersonID = 3;
        // 1000 lies halfway between minConf and maxConf. The mapped numbers expected in these
        // tests fit 4 + 71 * position in the range, cut to a whole number: position 0.5 gives
        // 39.5, shown as 39.
        app->currentPersonConf = 1000;
        app->minConf = 0;
        app->maxConf = 2000;
        app->infoText_x = 100;
        app->infoText_y = 200;
        app->infoText_lineHeight = 30;
    }
    std::vector<ofDrawRecord> texts() {
        rec->clearRecords();
        app->drawInfoText(app->language);
        return rec->ofKind(ofDrawRecord::FontText);
    }
    float bold(const std::string& s) { return app->infoFontBold.stringWidth(s); }
};

// Spanish draws from entries 0 to 10; while the person is locked, the name appears between entries
// 5 and 7 and entry 6 is not drawn.
TEST_F(ControllerInfoText, SpanishSegmentsAdvanceByTheBoldWidth) {
    app->personLocked = true;
    auto t = texts();
    std::vector<std::string> expected{"e0", " e1", "  e2", " 1000 e3", "e4", " e5", " First3 Last3",
                                      "e7", " 39 e8", "  e9", " e10"};
    ASSERT_EQ(t.size(), expected.size());
    for (size_t i = 0; i < expected.size(); i++) EXPECT_EQ(t[i].text, expected[i]);
    EXPECT_EQ(t[0].fontName.find("BOLD") != std::string::npos, true);
    EXPECT_EQ(t[1].fontName.find("BOLD"), std::string::npos);
    EXPECT_FLOAT_EQ(t[0].x, 100);
    EXPECT_FLOAT_EQ(t[1].x, (float)(int)(100 + bold("e0")));
    // Each x is cut to a whole pixel before the next width is added, so the expected value builds
    // on t[1].x and not on an uncut sum.
    EXPECT_FLOAT_EQ(t[2].x, (float)(int)(t[1].x + bold(" e1")));  // bold width after a regular segment
    // Lines start at segments 0, 4 and 7, each infoText_lineHeight below the one before: 200, 230,
    // 260.
    EXPECT_FLOAT_EQ(t[4].y, 230);
    EXPECT_FLOAT_EQ(t[7].y, 260);
    app->personLocked = false;
    EXPECT_EQ(texts().size(), expected.size() - 1);
}

TEST_F(ControllerInfoText, EnglishUsesItsOwnEntriesAndTheNumberIsUnclamped) {
    app->language = 1;
    app->personLocked = true;
    // Past maxConf: position 1.25 gives 4 + 88.75 = 92.75, shown as 92, where a clamped position
    // would stop at 75.
    app->currentPersonConf = 2500;
    auto t = texts();
    ASSERT_EQ(t.size(), 10u);
    EXPECT_EQ(t[0].text, "e20");
    EXPECT_EQ(t[3].text, " 0 e23");  // the model's last distance: none yet
    EXPECT_EQ(t[4].text, "e24");
    EXPECT_EQ(t[5].text, " First3 Last3");
    EXPECT_EQ(t[7].text, " 92 e27");
    EXPECT_EQ(t[9].text, " e29");
}

TEST_F(ControllerInfoText, ShortFilesDrawEmptyEntriesAndOtherLanguagesNothing) {
    // Cutting to 29 removes e29 along with the fixture's empty entry. Index 29, the last one
    // English uses, is then the new empty string, and only the blank before it gets drawn.
    app->infoTextLines.resize(29);
    app->infoTextLines.push_back("");  // a 29-line file and its appended empty entry
    app->language = 1;
    app->personLocked = true;
    auto t = texts();
    EXPECT_EQ(t.back().text, " ");
    app->infoTextLines.clear();  // no file: every entry empty, only the blanks show
    t = texts();
    // An empty first segment leaves no record, so this is the blank of the second one, still at
    // 100 because nothing before it had any width.
    EXPECT_EQ(t[0].text, " ");
    EXPECT_FLOAT_EQ(t[0].x, 100);
    EXPECT_EQ(t[1].text, "  ");
    app->language = 2;
    EXPECT_TRUE(texts().empty());
}

TEST_F(ControllerInfoText, AfterAResetTheNumberMapsFromTheResetRange) {
    // This range runs backwards, from 10000000 down to -1. A distance of 500 sits at 9999500 /
    // 10000001, just short of 1, so the result is slightly under 75 and is cut to 74.
    app->minConf = 10000000;
    app->maxConf = -1;
    app->currentPersonConf = 500;
    auto t = texts();
    EXPECT_EQ(t[8].text, " 74 e8");
}

TEST_F(ControllerInfoText, LinesAndSegmentsNearTheIntLimitKeepTheirSpacing) {
    // Twice this is beyond the largest int, 2147483647, and infoText_x starts 47 below that limit,
    // so positions added up in int would overflow on the second line and the next segment.
    const int big = 2000000000;
    app->infoText_y = big;
    app->infoText_lineHeight = big;
    app->infoText_x = 2147483600;
    app->personLocked = true;
    auto t = texts();
    ASSERT_EQ(t.size(), 11u);
    EXPECT_FLOAT_EQ(t[0].y, (float)big);
    EXPECT_FLOAT_EQ(t[4].y, 2.f * big);
    EXPECT_FLOAT_EQ(t[7].y, 3.f * big);
    // The next segment starts at whole pixels past the bold width, beyond
    // what an int can hold.
    EXPECT_GE(t[1].x, t[0].x);
    EXPECT_FLOAT_EQ(t[1].x, std::trunc(2147483600.f + bold("e0")));
}
