/*
 * Drives the operator's input handlers and checks what each changes: the panel and camera flags,
 * the cursor, and the settings files on disk. Modifiers are first registered as held through the
 * input notifications, then the app's key handler is called directly. Mouse releases are timed by
 * the test clock. Showing the panels writes nothing, while hiding them with Control+Alt+G or the
 * corner double click saves every panel, so the file checks depend on the order of show and hide.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdint>
#include <fstream>
#include <functional>

#include "controllerFixture.h"
#include "ofRecordingRenderer.h"

// The operator's keys and the corner double click, on a controller whose
// panels are built and loaded (on an empty data folder: no settings files).
class ControllerKeys : public ControllerTest {
protected:
    void SetUp() override {
        ControllerTest::SetUp();
        app->loadPanels();
        // Loading must not write files itself, or the later checks could not tell what a key
        // saved.
        ASSERT_TRUE(settingsFiles().empty());
    }
    // With Control held, the letters arrive as control codes, 3 for C and 7 for G, which is why
    // callers pass numbers. The final reset drops the held modifiers so that the next call starts
    // clean.
    void withControlAlt(int key) {
        ofNotifyKeyPressed(OF_KEY_LEFT_CONTROL);
        ofNotifyKeyPressed(OF_KEY_RIGHT_ALT);
        app->keyReleased(key);
        ofResetInputState();
    }
    // The clock takes seconds, so 100249 ms is set as 100.249. Only the release is sent, as that
    // is what the double click is counted from.
    void clickAt(float x, float y, uint64_t millis) {
        ofSetTestClock(millis / 1000.0);
        app->mouseReleased((int)x, (int)y, 0);
    }
    // Compared for equality, so an extra file fails a test just as a lacking one does.
    const std::set<std::string> allEight{"gui_main.xml",  "gui_livePortrait.xml", "gui_usbCam.xml",
                                         "gui_tracking.xml", "gui_image.xml",     "gui_grid.xml",
                                         "gui_gridMovement.xml", "gui_infoText.xml"};
};

TEST_F(ControllerKeys, TabShowsTheIntroForThirtySeconds) {
    ofSetTestClock(123.5);
    app->keyReleased(OF_KEY_TAB);
    EXPECT_FLOAT_EQ(app->introStart, 123.5f);
    EXPECT_FLOAT_EQ(app->introDuration, 30);
}

// Only 0 leads to 1; 1 and the out-of-range values -1 and 5 all lead to 0, so a bad stored
// language recovers with one press.
TEST_F(ControllerKeys, SpaceStepsTheLanguageAndSavesOnlyItsPanel) {
    struct Case {
        int from, to;
    } cases[] = {{1, 0}, {0, 1}, {-1, 0}, {5, 0}};
    for (const auto& c : cases) {
        app->language = c.from;
        app->keyReleased(' ');
        EXPECT_EQ(app->language, c.to) << "from " << c.from;
        // Files stay in the folder from case to case, so this also shows that no later press added
        // another panel's file.
        EXPECT_EQ(settingsFiles(), std::set<std::string>{"gui_infoText.xml"});
        EXPECT_NE(readFile("gui_infoText.xml").find("<language>" + std::to_string(c.to) + "</language>"),
                  std::string::npos);
    }
}

TEST_F(ControllerKeys, LettersAloneShowThePanelsOrTheCursor) {
    ASSERT_TRUE(ofIsCursorHidden());
    app->keyReleased('g');
    EXPECT_TRUE(app->showGui);
    EXPECT_TRUE(ofIsCursorHidden());  // g leaves the cursor alone
    app->keyReleased('g');
    EXPECT_FALSE(app->showGui);
    // Capitals are ignored: after both, the panels and the cursor are still hidden.
    for (int upper : {'F', 'G'}) app->keyReleased(upper);
    EXPECT_FALSE(app->showGui);
    EXPECT_TRUE(ofIsCursorHidden());
    app->keyReleased('f');
    EXPECT_FALSE(ofIsCursorHidden());
    EXPECT_TRUE(settingsFiles().empty());  // none of these writes a file
}

TEST_F(ControllerKeys, ControlAltCSwitchesTheCameraViewAlone) {
    withControlAlt(3);
    EXPECT_TRUE(app->showCamera);
    EXPECT_FALSE(app->showGui);
    withControlAlt(3);
    EXPECT_FALSE(app->showCamera);
}

TEST_F(ControllerKeys, ControlAltGShowsWithTheCursorAndHidingSavesAllEight) {
    withControlAlt(7);
    EXPECT_TRUE(app->showGui);
    EXPECT_FALSE(ofIsCursorHidden());
    EXPECT_TRUE(settingsFiles().empty());
    withControlAlt(7);
    EXPECT_FALSE(app->showGui);
    EXPECT_TRUE(ofIsCursorHidden());
    EXPECT_EQ(settingsFiles(), allEight);
}

// The same save on a data folder that the operator and the gallery left
// settings files in: the panels load them as the start does.
class ControllerKeysOnStoredSettings : public ControllerKeys {
protected:
    // Skips the parent's set-up on purpose: the panels must not load until the test has put its
    // settings file in place, so each test calls loadPanels itself.
    void SetUp() override { ControllerTest::SetUp(); }
    std::string dataPath(const std::string& name) const { return (dataDir / name).string(); }
    // Hiding is what saves, so a full show and hide is needed to trigger the write.
    void showAndHideThePanels() {
        withControlAlt(7);
        ASSERT_TRUE(app->showGui);
        withControlAlt(7);
        ASSERT_FALSE(app->showGui);
    }
    // The grid's file as an operator tuned it.
    const std::string tunedGrid =
        "<grid>\n\t<font_y>800</font_y>\n\t<font_size>40</font_size>\n\t<font_lineHeight>34</font_lineHeight>\n"
        "\t<font_ySmall>12</font_ySmall>\n\t<font_sizeSmall>13</font_sizeSmall>\n"
        "\t<font_lineHeightSmall>14</font_lineHeightSmall>\n\t<smallGrid_y>780</smallGrid_y>\n</grid>\n";
};

TEST_F(ControllerKeysOnStoredSettings, AGridFileWithItsClosingTagCutIsKeptBesideTheNewOne) {
    // Drops the closing tag and the line end after it; all the values before it remain in the
    // text.
    const std::string cut = tunedGrid.substr(0, tunedGrid.rfind("</grid>"));
    {
        // The stream is a temporary, closed at the end of this statement, so the whole text is on
        // disk before the panels read it.
        std::ofstream(dataPath("gui_grid.xml"), std::ios::binary) << cut;
    }
    app->loadPanels();
    ASSERT_EQ(app->grid.font_y, 0);  // read as defaults
    // Marked after loading, so the log checked below holds only what showing and hiding printed.
    std::size_t mark = capture->mark();
    showAndHideThePanels();
    std::set<std::string> files = allEight;
    files.insert("gui_grid.xml.unreadable");
    EXPECT_EQ(settingsFiles(), files);
    EXPECT_EQ(readFile("gui_grid.xml.unreadable"), cut);
    EXPECT_EQ(readFile("gui_grid.xml"),
              "<grid>\n\t<font_y>0</font_y>\n\t<font_size>50</font_size>\n\t<font_lineHeight>10</font_lineHeight>\n"
              "\t<font_ySmall>0</font_ySmall>\n\t<font_sizeSmall>20</font_sizeSmall>\n"
              "\t<font_lineHeightSmall>10</font_lineHeightSmall>\n\t<smallGrid_y>850</smallGrid_y>\n</grid>\n");
    std::string log = capture->since(mark);
    EXPECT_NE(log.find("\"" + dataPath("gui_grid.xml.unreadable") + "\""), std::string::npos) << log;
}

TEST_F(ControllerKeysOnStoredSettings, AReadOnlyGridFileStaysAsItIsAndTheOthersAreSaved) {
    {
        std::ofstream(dataPath("gui_grid.xml"), std::ios::binary) << tunedGrid;
    }
    ASSERT_EQ(::chmod(dataPath("gui_grid.xml").c_str(), 0444), 0);
    app->loadPanels();
    ASSERT_EQ(app->grid.font_y, 800);
    app->grid.font_y = 801;  // moved on the panel, not to be stored
    std::size_t mark = capture->mark();
    showAndHideThePanels();
    // The same eight names also mean that no .unreadable copy was made: a protected file is left
    // alone, not set aside.
    EXPECT_EQ(settingsFiles(), allEight);
    EXPECT_EQ(readFile("gui_grid.xml"), tunedGrid);
    struct stat st {};
    ASSERT_EQ(::stat(dataPath("gui_grid.xml").c_str(), &st), 0);
    // An unchanged mode shows that the file was neither made writable nor replaced by one with
    // default permissions.
    EXPECT_EQ(st.st_mode & 07777, 0444u);
    EXPECT_NE(readFile("gui_infoText.xml").find("<infoText_x>960</infoText_x>"), std::string::npos);
    std::string log = capture->since(mark);
    std::size_t first = log.find("write-protected");
    ASSERT_NE(first, std::string::npos) << log;
    // Searching on from just past the first hit proves that the warning came once.
    EXPECT_EQ(log.find("write-protected", first + 1), std::string::npos) << log;
    EXPECT_NE(log.find("\"" + dataPath("gui_grid.xml") + "\" is write-protected"), std::string::npos) << log;
}

// Each half holds just one of the two modifiers. The reset between them matters: without it Alt
// would still be down when Control is pressed, and the combination would be complete.
TEST_F(ControllerKeys, CAndGAfterControlOrAltWasLetGoDoNothing) {
    ofNotifyKeyPressed(OF_KEY_LEFT_ALT);  // Control already released
    app->keyReleased(3);
    app->keyReleased(7);
    ofResetInputState();
    ofNotifyKeyPressed(OF_KEY_LEFT_CONTROL);  // Alt already released
    app->keyReleased(3);
    app->keyReleased(7);
    EXPECT_FALSE(app->showCamera);
    EXPECT_FALSE(app->showGui);
}

// A gap under 250 ms toggles. From 100000 to 100249 is 249 ms and shows everything; 101000 to
// 101250 is too slow, but the late release becomes the new start, so 101499 is again 249 ms after
// it and hides everything.
TEST_F(ControllerKeys, CornerDoubleClickWithin249Milliseconds) {
    const float x = 1800, y = 1000;
    clickAt(x, y, 100000);  // the first release after start only starts one
    EXPECT_FALSE(app->showGui);
    clickAt(x, y, 100249);
    EXPECT_TRUE(app->showGui);
    EXPECT_TRUE(app->showCamera);
    EXPECT_FALSE(ofIsCursorHidden());
    EXPECT_TRUE(settingsFiles().empty());

    clickAt(x, y, 101000);
    clickAt(x, y, 101250);  // 250 ms: no toggle, but a new start
    EXPECT_TRUE(app->showGui);
    clickAt(x, y, 101499);
    EXPECT_FALSE(app->showGui);
    EXPECT_FALSE(app->showCamera);
    EXPECT_TRUE(ofIsCursorHidden());
    EXPECT_EQ(settingsFiles(), allEight);
}

// A release that completes a double click also starts the next: 200100 shows the panels, and
// 200200, 100 ms later, hides them and saves.
TEST_F(ControllerKeys, ThreeQuickReleasesToggleTwice) {
    for (uint64_t t : {200000, 200100, 200200}) clickAt(1900, 1070, t);
    EXPECT_FALSE(app->showGui);
    EXPECT_FALSE(app->showCamera);
    EXPECT_EQ(settingsFiles(), allEight);  // the second toggle hid them again
}

TEST_F(ControllerKeys, TheCornersEdgeLinesAndOutsideDoNotCount) {
    clickAt(1800, 1000, 300000);
    int started = app->lastClickMillis;
    clickAt(1720, 1000, 300100);  // on the left edge line
    clickAt(1800, 880, 300150);   // on the top edge line
    clickAt(100, 100, 300200);    // far outside
    // Checked directly because the last click would toggle either way: 300240 is within 250 ms of
    // the ignored releases as well as of the first one.
    EXPECT_EQ(app->lastClickMillis, started);
    EXPECT_FALSE(app->showGui);
    // One pixel inside both edge lines counts, 240 ms after the start at 300000.
    clickAt(1721, 881, 300240);
    EXPECT_TRUE(app->showGui);
}

// The stored time is the low 32 bits of the clock, here -16 as an int. The next release stores 16,
// and 16 - (-16) gives the true gap of 32 ms, whereas comparing with the full 64-bit time would
// miss the double click.
TEST_F(ControllerKeys, TheDoubleClickSurvivesTheWrapOfTheMillisecondClock) {
    app->lastClickMillis = (int)0xFFFFFFF0u;  // 16 ms before the low 32 bits wrap
    clickAt(1800, 1000, (1ull << 32) + 16);    // 32 ms later
    EXPECT_TRUE(app->showGui);
    EXPECT_EQ((uint32_t)app->lastClickMillis, 16u);
}

// The arrow keys step a slider of a shown panel under the resting pointer,
// never one of the hidden panels, and work again as soon as the panels show.
TEST_F(ControllerKeys, ArrowsStepOnlySlidersOfShownPanels) {
    auto rec = ofRecordingRenderer::install();
    auto frame = [&] {
        ofTesting::runFrame();
        app->draw();
    };
    // Goes through the input notifications rather than the app's key handler, so that the panels'
    // own listeners receive the key.
    auto arrow = [](int key) {
        ofNotifyKeyPressed(key);
        ofNotifyKeyReleased(key);
    };
    auto controlAltG = [&] {
        ofNotifyKeyPressed(OF_KEY_LEFT_CONTROL);
        ofNotifyKeyPressed(OF_KEY_LEFT_ALT);
        app->keyReleased(7);
        ofNotifyKeyReleased(OF_KEY_LEFT_ALT);
        ofNotifyKeyReleased(OF_KEY_LEFT_CONTROL);
    };
    controlAltG();
    ASSERT_TRUE(app->showGui);
    // Draws the panels once before the slider's position is read.
    frame();
    ofVec3f at = app->gui_tracking.getControl("attempts")->getShape().getCenter();
    ofNotifyMouseMoved(at.x, at.y);
    arrow(OF_KEY_RIGHT);
    EXPECT_EQ(app->attempts, 2);

    struct Hide {
        const char* what;
        std::function<void()> hide, show;
    } ways[] = {{"g", [&] { app->keyReleased('g'); }, [&] { app->keyReleased('g'); }},
                {"Control+Alt+G", controlAltG, controlAltG}};
    for (const Hide& way : ways) {
        int before = app->attempts;
        way.hide();
        ASSERT_FALSE(app->showGui) << way.what;
        frame();
        frame();
        // Two presses, so that a hidden slider still listening would show up as a value of 4
        // instead of 2.
        arrow(OF_KEY_RIGHT);
        arrow(OF_KEY_RIGHT);
        EXPECT_EQ(app->attempts, before) << way.what;
        way.show();
        ASSERT_TRUE(app->showGui) << way.what;
        frame();
        // Steps from 2 to 1 without a new mouse event, so the slider must find the pointer again
        // by itself once shown.
        arrow(OF_KEY_LEFT);  // the pointer has not moved
        EXPECT_EQ(app->attempts, before - 1) << way.what;
        // Back to 2, so that the second way of hiding starts from the same value.
        app->attempts = 2;
    }
    ofRecordingRenderer::uninstall();
}
