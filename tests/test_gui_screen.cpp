// The panels as an operator sees them, on a real OpenGL context (a virtual
// display in the test run): the picture is kept beside the test program.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "ofAppRunner.h"
#include "ofGraphics.h"
#include "ofImage.h"
#include "ofxGui.h"
#include "support/testFolders.h"

TEST(GuiScreen, PanelsDrawReadablyOnOpenGL) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    ofSetupOpenGL(1024, 768, 0);
    if (!ofGraphicsHasContext()) GTEST_SKIP() << "no OpenGL context";

    ofxPanel tracking, gridMovement, usbCam;
    ofParameter<bool> showCamera, mirror;
    ofParameter<int> rotate, haar;
    ofParameter<float> tolerance, zoomOut, tween;
    tracking.setup("tracking", "settings.xml", 10, 10);
    tracking.setPosition(220, 20);
    ofxBaseGui::setDefaultHeaderBackgroundColor(ofColor(255, 0, 0, 255));
    showCamera.set("showCamera", true);
    tracking.add(showCamera);
    mirror.set("mirror", false);
    tracking.add(mirror);
    rotate.set("rotate cam", 1, 0, 3);
    tracking.add(rotate);
    haar.set("haarMinSize", 2500, 0, 2000);  // outside its range, shown as it is
    tracking.add(haar);
    tolerance.set("tolerance", 0.1f, 0.1f, 1.f);
    tracking.add(tolerance);
    gridMovement.setup("gridMovement", "settings.xml", 10, 10);
    gridMovement.setPosition(430, 20);
    zoomOut.set("defaultZoom_out", 0.2075f, 0.1f, 2.f);
    gridMovement.add(zoomOut);
    tween.set("grid_tweenStepping", 0.02f, 0.001f, 0.04f);
    gridMovement.add(tween);

    // In the program's build folder, wherever it is run from.
    const std::string png = besideTestProgram("gui_panels.png").string();
    bool saved = false;
    int id = ofEvents().draw.add(
        [&](ofEventArgs&) {
            ofBackground(40, 60, 80);
            tracking.draw();
            usbCam.draw();
            gridMovement.draw();
            saved = ofSaveScreen(png);
            return false;
        },
        OF_EVENT_ORDER_APP);
    ofTesting::runFrame();
    ofEvents().draw.remove(id);
    ofxBaseGui::setDefaultHeaderBackgroundColor(ofColor(70, 70, 78, 255));
    ASSERT_TRUE(saved);

    // The header of the tracking panel is where it was put, in the kit's
    // header colour, and the slider under it is not the background.
    ofImage shot;
    ASSERT_TRUE(shot.load(png));
    const ofPixels& px = shot.getPixels();
    auto at = [&](int x, int y) {
        const unsigned char* p = px.getData() + (y * px.getWidth() + x) * px.getNumChannels();
        return ofColor(p[0], p[1], p[2]);
    };
    ofColor background = at(700, 600);
    EXPECT_EQ(background, ofColor(40, 60, 80));
    EXPECT_EQ(at(300, 26), ofColor(70, 70, 78));  // the panel's header
    EXPECT_NE(at(222, 20 + 18 + 19 * 3 + 9), background);
}
