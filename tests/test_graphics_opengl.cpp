// The OpenGL side of the drawing layer, read back from the framebuffer.
#include <gtest/gtest.h>

#include <filesystem>

#include "ofGraphics.h"
#include "ofImage.h"
#include "ofPolyline.h"
#include "ofTexture.h"
#include "ofxFTGL.h"
#include "test_graphics_gl.h"
#include "support/testFolders.h"

namespace {

#define EXPECT_PIXEL(win, x, y, R, G, B, tol)                                       \
    do {                                                                             \
        unsigned char px_[3];                                                        \
        (win).pixel(x, y, px_);                                                      \
        EXPECT_NEAR(px_[0], R, tol) << "at " << (x) << ", " << (y);                  \
        EXPECT_NEAR(px_[1], G, tol) << "at " << (x) << ", " << (y);                  \
        EXPECT_NEAR(px_[2], B, tol) << "at " << (x) << ", " << (y);                  \
    } while (0)

}  // namespace

TEST(OpenGL, PrimitivesImagesTintAndScreenshot) {
    gltest::Window win(320, 240);
    QMR_REQUIRE_GL(win);
    ofGraphicsBeginFrame(win.width, win.height);
    ofBackground(255);
    EXPECT_PIXEL(win, 5, 5, 255, 255, 255, 0);

    ofSetColor(255, 0, 0);
    ofRect(10, 10, 20, 20);
    ofSetColor(0, 0, 255);
    ofRect(70, 40, -20, -20);  // a negative size extends left and up: x 50..70, y 20..40
    EXPECT_PIXEL(win, 20, 20, 255, 0, 0, 0);
    EXPECT_PIXEL(win, 60, 30, 0, 0, 255, 0);
    EXPECT_PIXEL(win, 75, 30, 255, 255, 255, 0);

    ofImage img;
    img.allocate(4, 2, OF_IMAGE_COLOR);
    for (int x = 0; x < 4; ++x) img.getPixels().at(x, 0, 1) = 200;  // green top row, black bottom row
    img.update();
    ofPushMatrix();
    ofTranslate(100, 100);
    ofScale(10, 10);
    ofSetColor(255);
    img.draw(0, 0);  // 40 x 20 pixels at (100, 100)
    ofPopMatrix();
    EXPECT_PIXEL(win, 120, 103, 0, 200, 0, 2);
    EXPECT_PIXEL(win, 120, 117, 0, 0, 0, 2);

    // Tinted by the colour with alpha while blending is on.
    ofImage white;
    white.allocate(2, 2, OF_IMAGE_GRAYSCALE);
    for (size_t i = 0; i < 4; ++i) white.getPixels().getData()[i] = 255;
    white.update();
    ofEnableAlphaBlending();
    ofSetColor(255, 0, 0, 128);
    white.draw(200, 10, 40, 40);
    ofDisableAlphaBlending();
    EXPECT_PIXEL(win, 220, 30, 255, 127, 127, 2);

    ofSetColor(0);
    ofDrawBitmapString("HELLO", 10, 200);
    int dark = 0;
    for (int y = 188; y < 202; ++y)
        for (int x = 10; x < 50; ++x) {
            unsigned char p[3];
            win.pixel(x, y, p);
            if (p[0] < 100) ++dark;
        }
    EXPECT_GT(dark, 20);

    ofNoFill();
    ofSetColor(0, 128, 0);
    ofPolyline tri;
    tri.addVertex(250, 150);
    tri.addVertex(300, 150);
    tri.addVertex(300, 200);
    tri.close();
    tri.draw();
    EXPECT_PIXEL(win, 275, 150, 0, 128, 0, 40);

    ScopedTempDir tmp("gl");
    const std::string png = (tmp / "primitives.png").string();
    ASSERT_TRUE(ofSaveScreen(png));
    ofImage shot(png);
    ASSERT_EQ(shot.getWidth(), win.width);
    // Rows come out top-down: the red square is near the top.
    EXPECT_EQ(shot.getPixels().at(20, 20, 0), 255);
    EXPECT_EQ(shot.getPixels().at(20, 20, 1), 0);
    EXPECT_EQ(shot.getPixels().at(120, 103, 1), 200);
}

TEST(OpenGL, CopiesShareOneTextureAndTheContextTakesThemAlong) {
    ofImage keep;
    {
        gltest::Window win(64, 64);
        QMR_REQUIRE_GL(win);
        ofGraphicsBeginFrame(win.width, win.height);
        const int before = ofTexture::liveCount();
        keep.allocate(8, 8, OF_IMAGE_COLOR);
        keep.draw(0, 0);
        ofImage copy = keep;
        copy.draw(10, 10);
        EXPECT_EQ(ofTexture::liveCount(), before + 1);
        copy.getPixels().at(0, 0, 0) = 255;
        copy.update();
        copy.draw(10, 10);
        EXPECT_EQ(ofTexture::liveCount(), before + 2);
        // A copy taken before the first draw shares the upload as well.
        ofImage fresh;
        fresh.allocate(8, 8, OF_IMAGE_COLOR);
        ofImage(fresh).draw(0, 0);
        ofImage(fresh).draw(0, 0);
        fresh.draw(0, 0);
        EXPECT_EQ(ofTexture::liveCount(), before + 3);
    }
    // The window is gone: drawing and destroying images make no GL call.
    EXPECT_FALSE(ofGraphicsHasContext());
    EXPECT_EQ(ofTexture::liveCount(), 0);
    keep.draw(0, 0);
    // A new context uploads again.
    gltest::Window again(64, 64);
    QMR_REQUIRE_GL(again);
    ofGraphicsBeginFrame(again.width, again.height);
    ofBackground(0);
    ofSetColor(255);
    keep.getPixels().at(0, 0, 2) = 255;
    keep.update();
    keep.draw(0, 0, 64, 64);
    unsigned char p[3];
    again.pixel(2, 2, p);
    EXPECT_EQ(p[2], 255);
}

// The texture font that really draws: bytes that are not UTF-8 (FTGL's own
// decoding crashed on them) draw as the replacement glyph beside the
// letters, and a refused size draws nothing until a sound one is set.
TEST(OpenGL, FontDrawsAnyByteStringAndNothingAtARefusedSize) {
    gltest::Window win(400, 120);
    QMR_REQUIRE_GL(win);
    ofxFTGLFont font;
    ASSERT_TRUE(font.loadFont("/usr/share/fonts/truetype/liberation/LiberationSansNarrow-Regular.ttf", 15));
    auto inkIn = [&win](int x0, int x1) {
        int dark = 0;
        for (int y = 5; y < 115; y++)
            for (int x = x0; x < x1; x++) {
                unsigned char p[3];
                win.pixel(x, y, p);
                if (p[0] < 128) ++dark;
            }
        return dark;
    };
    const char* texts[] = {"Luc\xED" "a", "Ana\xFF", "\xC3", "In\xC3\xA9s\x80\xBF", "\xF4\x90\x80\x80"};
    for (const char* text : texts) {
        SCOPED_TRACE(::testing::PrintToString(std::string(text)));
        ofGraphicsBeginFrame(win.width, win.height);
        ofBackground(255);
        ofSetColor(0);
        font.drawString(text, 20, 80);
        EXPECT_GT(inkIn(20, 400), 20);
    }
    ::testing::internal::CaptureStderr();
    font.setSize(2000000000);
    ofGraphicsBeginFrame(win.width, win.height);
    ofBackground(255);
    ofSetColor(0);
    font.drawString("Mateo", 20, 80);
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(inkIn(0, 400), 0);
    font.setSize(30);
    font.drawString("Mateo", 20, 80);
    EXPECT_GT(inkIn(20, 400), 20);
}

// The camera image, the live portrait and the face image are updated every
// camera frame: the texture takes the new pixels in place, and each draw
// shows the pixels of the last update, also after a change of size and
// while a copy still draws the old ones.
TEST(OpenGL, AnUpdatedImageShowsItsNewPixelsFromTheSameTexture) {
    gltest::Window win(64, 64);
    QMR_REQUIRE_GL(win);
    auto fill = [](ofImage& im, unsigned char r, unsigned char g, unsigned char b) {
        ofPixels& px = im.getPixels();
        for (int y = 0; y < px.getHeight(); ++y)
            for (int x = 0; x < px.getWidth(); ++x) {
                px.at(x, y, 0) = r;
                px.at(x, y, 1) = g;
                px.at(x, y, 2) = b;
            }
        im.update();
    };
    ofGraphicsBeginFrame(win.width, win.height);
    ofBackground(0);
    ofSetColor(255);
    ofImage cam;
    cam.allocate(8, 6, OF_IMAGE_COLOR);
    fill(cam, 255, 0, 0);
    cam.draw(0, 0, 32, 32);
    EXPECT_PIXEL(win, 16, 16, 255, 0, 0, 0);
    const int live = ofTexture::liveCount();
    const long storage = ofTexture::storageCount();

    for (int frame = 0; frame < 3; ++frame) {
        const unsigned char v = (unsigned char)(60 + 60 * frame);
        fill(cam, 0, v, 255 - v);
        cam.draw(0, 0, 32, 32);
        EXPECT_PIXEL(win, 16, 16, 0, v, 255 - v, 0);
    }
    EXPECT_EQ(ofTexture::liveCount(), live);
    EXPECT_EQ(ofTexture::storageCount(), storage) << "same size and layout: written in place";

    // A copy keeps showing what it was taken with.
    ofImage before = cam;
    fill(cam, 10, 20, 30);
    before.draw(32, 0, 32, 32);
    cam.draw(0, 0, 32, 32);
    EXPECT_PIXEL(win, 48, 16, 0, 180, 75, 0);
    EXPECT_PIXEL(win, 16, 16, 10, 20, 30, 0);

    // Another size, then another layout: the storage is defined anew.
    ofImage portrait;
    portrait.allocate(4, 4, OF_IMAGE_COLOR);
    fill(portrait, 0, 0, 255);
    portrait.draw(0, 32, 32, 32);
    const long portraitStorage = ofTexture::storageCount();
    portrait.resize(2, 8);
    fill(portrait, 255, 255, 0);
    portrait.draw(0, 32, 32, 32);
    EXPECT_PIXEL(win, 16, 48, 255, 255, 0, 0);
    EXPECT_EQ(ofTexture::storageCount(), portraitStorage + 1);
    portrait.allocate(2, 8, OF_IMAGE_GRAYSCALE);
    for (int i = 0; i < 16; ++i) portrait.getPixels().getData()[i] = 128;
    portrait.update();
    portrait.draw(0, 32, 32, 32);
    EXPECT_PIXEL(win, 16, 48, 128, 128, 128, 1);
    EXPECT_EQ(ofTexture::storageCount(), portraitStorage + 2);
}

// The frame clears to the last background before the draw, which then
// starts with its own background: that second clear may be left out only
// while it would change nothing.
TEST(OpenGL, ABackgroundAfterDrawingOrInAnotherColourStillClears) {
    gltest::Window win(64, 64);
    QMR_REQUIRE_GL(win);
    ofBackground(255);
    ofGraphicsBeginFrame(win.width, win.height);
    ofBackground(255);  // the frame's own clear made it white already
    EXPECT_PIXEL(win, 5, 5, 255, 255, 255, 0);
    ofSetColor(255, 0, 0);
    ofFill();
    ofRect(0, 0, 64, 64);
    ofBackground(255);  // drawn since: clears
    EXPECT_PIXEL(win, 5, 5, 255, 255, 255, 0);
    ofBackground(0, 0, 255, 255);  // another colour: clears
    EXPECT_PIXEL(win, 5, 5, 0, 0, 255, 0);
    ofGraphicsBeginFrame(win.width, win.height);
    EXPECT_PIXEL(win, 5, 5, 0, 0, 255, 0);
    ofSetColor(0, 255, 0);
    ofRect(0, 0, 64, 64);
    ofGraphicsBeginFrame(win.width, win.height);  // a new frame starts from the background
    EXPECT_PIXEL(win, 5, 5, 0, 0, 255, 0);
}
