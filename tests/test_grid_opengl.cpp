// The big grid, the small grid and a picked portrait drawn with OpenGL,
// read back into "grid_screen.png" (beside the test program) and checked at known
// pixels. With QMR_GRID_DEMO_DATA set to a demo data folder the same screen
// is drawn from it for a person to look at, without the pixel checks.
#include <gtest/gtest.h>

#include <cstdlib>

#include "imageGrid.h"
#include "oneImage.h"
#include "test_graphics_gl.h"
#include "test_grid_data.h"
#include "support/testFolders.h"

namespace {

void expectColour(const ofPixels& shot, int x, int y, ofColor c, int tol = 3) {
    EXPECT_NEAR(shot.at(x, y, 0), c.r, tol) << "at " << x << ", " << y;
    EXPECT_NEAR(shot.at(x, y, 1), c.g, tol) << "at " << x << ", " << y;
    EXPECT_NEAR(shot.at(x, y, 2), c.b, tol) << "at " << x << ", " << y;
}

ofColor over(ofColor c, int alpha, ofColor under) {
    auto mix = [&](int a, int b) { return (a * alpha + b * (255 - alpha)) / 255; };
    return ofColor(mix(c.r, under.r), mix(c.g, under.g), mix(c.b, under.b));
}

}  // namespace

TEST(GridOpenGL, BigGridSmallGridAndPickedPortraitOnScreen) {
    gltest::Window win(1920, 1080);
    QMR_REQUIRE_GL(win);
    const char* demo = std::getenv("QMR_GRID_DEMO_DATA");
    std::unique_ptr<gridtest::DataFolder> data;
    if (demo) {
        ofSetDataPathRoot(std::string(demo) + "/");
    } else {
        data = std::make_unique<gridtest::DataFolder>("gl");
        data->writeNames();
        data->writePortraits(43);
    }
    ofSetWindowSizeForTesting(1920, 1080);
    imageGrid grid;
    oneImage picked;
    testing::internal::CaptureStdout();
    grid.setup(8, 6);
    picked.setup();
    testing::internal::GetCapturedStdout();
    grid.font_size = 50;
    grid.font_y = 700;
    grid.font_lineHeight = 50;
    grid.font_sizeSmall = 24;
    grid.font_ySmall = 0;
    grid.font_lineHeightSmall = 24;
    grid.update();
    grid.updateFBO();
    picked.setWidth(grid.getPortraitWidth());
    picked.setHeight(grid.getPortraitHeight());
    picked.setWidthMargin(grid.getPortraitWidthMargin());
    picked.setHeightMargin(grid.getPortraitHeightMargin());
    picked.bigFontSize = 36;
    picked.bigFont_y = 460;
    picked.bigFont_lineHeight = 40;
    picked.update();
    grid.personHits[2] = 100;
    grid.personHits[3] = 50;

    ofGraphicsBeginFrame(win.width, win.height);
    ofBackground(255);
    ofPushMatrix();  // the big grid, zoomed out at the top-left
    ofTranslate(20, 20);
    ofScale(0.11f, 0.11f, 1);
    ofSetColor(255);
    grid.draw(0, 0);
    ofPopMatrix();
    ofPushMatrix();  // the small grid at half size on the right
    ofTranslate(800, 20);
    ofScale(0.5f, 0.5f, 1);
    grid.drawSmall(0, 0);
    ofPopMatrix();
    picked.drawOnePortrait(grid.fullImages[7], 7, ofVec3f(1300, 500, 0), 0.5f);
    picked.drawOneBigFont(7, ofVec3f(1300, 500, 0), 0.5f, grid.getFirstName(7), grid.getLastName(7));

    const std::string file = besideTestProgram("grid_screen.png").string();
    ASSERT_TRUE(ofSaveScreen(file));
    if (demo) return;
    ofImage png(file);
    ASSERT_EQ(png.getWidth(), 1920);
    ASSERT_EQ(png.getHeight(), 1080);
    const ofPixels& shot = png.getPixels();
    using gridtest::portraitColour;
    const ofColor white(255, 255, 255);

    // Big grid: cell (c, r) starts at 20 + (c * 650, r * 841) * 0.11; the
    // portrait sits 91.5 x 82.5 (scaled) into it.
    auto big = [](int c, int r, int& x, int& y) {
        x = (int)(20 + (c * 650 + 91.5 + 200) * 0.11);
        y = (int)(20 + (r * 841 + 82.5 + 200) * 0.11);
    };
    int x, y;
    big(1, 1, x, y);
    expectColour(shot, x, y, portraitColour(0));
    big(9, 0, x, y);
    expectColour(shot, x, y, portraitColour(32));
    big(0, 6, x, y);
    expectColour(shot, x, y, portraitColour(10));
    big(4, 6, x, y);
    expectColour(shot, x, y, portraitColour(19));
    expectColour(shot, (int)(20 + 660 * 0.11), (int)(20 + 1200 * 0.11), white);  // a cell margin

    // Small grid: cells 120 x 155.26 on screen, portraits 86 x 124.5 at (16.9, 15.2).
    auto small = [](int i, float fx, float fy, int& x, int& y) {
        x = (int)(800 + ((i % 8) * 240 + 33.785 + fx * 172) * 0.5);
        y = (int)(20 + ((i / 8) * 310.523 + 30.462 + fy * 249) * 0.5);
    };
    small(0, 0.5f, 0.3f, x, y);
    expectColour(shot, x, y, over(portraitColour(0), 100, white));
    small(2, 0.5f, 0.3f, x, y);
    expectColour(shot, x, y, portraitColour(2));
    small(3, 0.5f, 0.3f, x, y);
    expectColour(shot, x, y, over(portraitColour(3), 177, white));
    // Portrait 2's bar (100 hits) runs the full height beside the image; 0 hits give a dot.
    small(2, 1.0f, 0.1f, x, y);
    expectColour(shot, x + 1, y, ofColor(160, 0, 0), 40);
    small(0, 1.0f, 0.1f, x, y);
    expectColour(shot, x + 1, y, white, 3);
    EXPECT_FALSE(ofGetStyle().alphaBlending);

    // Picked portrait: untinted at (1391, 582), half size; names in black below it.
    expectColour(shot, 1391 + 100, 582 + 150, portraitColour(7));
    int dark = 0;
    for (int yy = 925; yy < 1005; ++yy)
        for (int xx = 1400; xx < 1525; ++xx)
            if (shot.at(xx, yy, 0) < 80 && shot.at(xx, yy, 1) < 80) ++dark;
    EXPECT_GT(dark, 100) << "the picked portrait's names are missing";
}
