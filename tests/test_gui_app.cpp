// The controller's eight panels through ofApp itself: what set-up builds and
// loads, and the files saveGui writes on a 1920 x 1080 window.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <utility>

#include "ofApp.h"
#include "test_gui_support.h"
#include "testBuild.h"

namespace {

using Lines = std::vector<std::pair<std::string, std::string>>;

// Builds the exact bytes a panel file should hold: the root tag, one tab-indented line per value,
// the closing tag. With secondSave an empty element of the root's own name follows the values,
// without a tab, so grid with font_y 0 ends in "<grid/>" and then "</grid>". The tests compare
// whole files, so each tab and newline here counts.
std::string fileOf(const std::string& root, const Lines& values, bool secondSave = false) {
    std::string s = "<" + root + ">\n";
    for (auto& v : values) s += "\t<" + v.first + ">" + v.second + "</" + v.first + ">\n";
    if (secondSave) s += "<" + root + "/>\n";
    return s + "</" + root + ">\n";
}

// One settings file as the tests expect it. The values stand in the order in which the panel
// writes them, since a changed order would change the bytes.
struct Expected {
    const char* file;
    const char* root;
    Lines values;
};

// The files after load() and one save. gui_usbCam.xml is left out because its panel has no
// controls and its text does not fit fileOf; the tests check it by hand. showCamera is 0 here
// although set-up gives 1, since loading switches it off. The list is built once and shared, so a
// test that wants another value must change a copy.
const std::vector<Expected>& firstSave() {
    static const std::vector<Expected> files = {
        {"gui_main.xml", "QMR_v_22", {{"fps", "0"}}},
        {"gui_livePortrait.xml", "live_portrait",
         {{"showLivePortrait", "1"}, {"livePortrait_x", "960"}, {"livePortrait_y", "540"},
          {"livePortrait_w", "540"}, {"livePortrait_h", "540"}, {"horizPadding", "40"},
          {"liveZoomIn", "0.1"}, {"liveZoomOut", "0.1"}}},
        {"gui_tracking.xml", "tracking",
         {{"showCamera", "0"}, {"mirror", "0"}, {"flip", "0"}, {"rotate_cam", "1"}, {"haarMinSize", "50"},
          {"iterrations", "10"}, {"attempts", "1"}, {"tolerance", "0.1"}, {"liveFaceFound", "0"},
          {"faceLostDuration", "5"}, {"faceLostZoomWait", "1"}, {"faceLostTimeDiff", "5"},
          {"faceFoundDuration", "5"}, {"faceFoundTimeDiff", "5"}, {"exclusionDuration", "20"}}},
        {"gui_image.xml", "picked_portrait",
         {{"pickedPortrait_x", "0"}, {"pickedPortrait_y", "540"}, {"pickedP_scaler", "1"}, {"bigFont_y", "100"},
          {"bigFontSize", "20"}, {"bigFont_lineHeight", "10"}}},
        {"gui_grid.xml", "grid",
         {{"font_y", "0"}, {"font_size", "50"}, {"font_lineHeight", "10"}, {"font_ySmall", "0"},
          {"font_sizeSmall", "20"}, {"font_lineHeightSmall", "10"}, {"smallGrid_y", "850"}}},
        {"gui_gridMovement.xml", "gridMovement",
         {{"goToID", "0"}, {"zoomStage", "0"}, {"gridSwitch_duration", "5"}, {"grid_tweenStepping", "0.02"},
          {"defaultZoom_in", "2.43"}, {"zoomIn_oneStep", "0.01"}, {"defaultZoom_mid", "0.8125"},
          {"zoomMid_oneStep", "0.01"}, {"defaultZoom_out", "0.2075"}, {"zoomOut_oneStep", "0.01"}}},
        {"gui_infoText.xml", "info_text",
         {{"infoText_x", "960"}, {"infoText_y", "540"}, {"infoText_fontSize", "10"},
          {"infoText_lineHeight", "10"}, {"language", "0"}}},
    };
    return files;
}

// Each test gets a new app whose panels are built but not yet loaded. That gap lets a test put its
// own files into the data folder before it calls load().
class GuiAppPanels : public testing::Test {
protected:
    void SetUp() override {
        // The build number, window size and version text are in place before setupPanels() runs:
        // the expected main panel name and root element carry v_22, and the expected positions and
        // ranges are those of this window size.
        qmrTestBuild = 22;
        ofSetWindowSizeForTesting(1920, 1080);
        app.reset(new ofApp());
        app->versionNum = "v_22";
        app->setupPanels();
    }
    // The loading block, with what it prints on standard output.
    std::string load() {
        // GoogleTest allows one active capture per stream, so both must be ended here before
        // saveQuietly() can start its own. Standard output is returned, and the error stream is
        // kept in loadErrors.
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        app->loadPanels();
        loadErrors = testing::internal::GetCapturedStderr();
        return testing::internal::GetCapturedStdout();
    }
    // Drops what a save prints on the error stream. No result is checked here, so a test has to
    // read the files to see whether the save worked.
    void saveQuietly() {
        testing::internal::CaptureStderr();
        app->saveGui();
        testing::internal::GetCapturedStderr();
    }

    // Declared before the app, so the folder exists before the app is made and is destroyed after
    // it.
    ScratchDataFolder data;
    std::unique_ptr<ofApp> app;
    // The error stream of the latest load(); FirstStartOnAnEmptyDataFolder searches it for the
    // file names.
    std::string loadErrors;
};

}  // namespace

TEST_F(GuiAppPanels, BuildsTheEightPanelsInOrderWithDefaults) {
    // Top left corners lie 210 apart in x, from 10 to 850, and the last two panels start a second
    // row at y 370.
    struct { ofxPanel* panel; const char* name; float x, y; size_t controls; } panels[] = {
        {&app->gui_main, "QMR v_22", 10, 20, 1},       {&app->gui_tracking, "tracking", 220, 20, 15},
        {&app->gui_livePortrait, "live portrait", 430, 20, 8}, {&app->gui_grid, "grid", 640, 20, 7},
        {&app->gui_gridMovement, "gridMovement", 850, 20, 10}, {&app->gui_image, "picked portrait", 10, 370, 6},
        {&app->gui_infoText, "info text", 220, 370, 5},
    };
    size_t total = 0;
    for (auto& p : panels) {
        EXPECT_EQ(p.panel->getName(), p.name);
        EXPECT_EQ(p.panel->getPosition(), ofVec3f(p.x, p.y, 0)) << p.name;
        EXPECT_EQ(p.panel->getNumControls(), p.controls) << p.name;
        total += p.panel->getNumControls();
    }
    // 1 + 15 + 8 + 7 + 10 + 6 + 5 controls. The USB camera panel adds none and is checked
    // separately.
    EXPECT_EQ(total, 52u);
    EXPECT_EQ(app->gui_usbCam.getNumControls(), 0u);
    // Controls count from 0 in add order, so 3 is the fourth, after showCamera, mirror and flip.
    // The label has a space, which becomes an underscore in the file's rotate_cam.
    EXPECT_EQ(app->gui_tracking.getControl(3)->getName(), "rotate cam");
    EXPECT_EQ(app->camRotateAmt.getMax(), 3);
    EXPECT_EQ(app->livePortrait_w.getMax(), 1920);
    EXPECT_EQ(app->pickedPortrait_x.getMin(), -500);
    EXPECT_EQ(app->grid.font_size, 50);
    EXPECT_EQ(app->pickedPortrait.bigFont_y, 100);
    // Fine steps as set up; the rest step by 1.
    struct { ofxPanel* panel; const char* label; float step; } steps[] = {
        {&app->gui_tracking, "tolerance", 0.1f}, {&app->gui_tracking, "faceLostDuration", 1.f},
        {&app->gui_livePortrait, "liveZoomOut", 0.001f}, {&app->gui_gridMovement, "gridSwitch_duration", 0.01f},
        {&app->gui_gridMovement, "zoomOut_oneStep", 0.001f}, {&app->gui_image, "pickedP_scaler", 0.001f},
    };
    // getStep() gives the step in use, 1 where no fine step was set. The next test reads
    // getFineStep() instead, which is not above 0 for such a slider, as with faceLostDuration.
    for (auto& s : steps) EXPECT_FLOAT_EQ(s.panel->getFloatSlider(s.label).getStep(), s.step) << s.label;
    // The red header colour reached the controls, not the panels.
    EXPECT_EQ(app->gui_tracking.getControl(0)->getHeaderBackgroundColor(), ofColor(255, 0, 0, 255));
    EXPECT_NE(app->gui_tracking.getHeaderBackgroundColor(), ofColor(255, 0, 0, 255));
}

// Every control of every panel as set-up leaves it: label, type, default,
// range and fine step, in add order.
TEST_F(GuiAppPanels, EveryParameterHasItsDefaultRangeAndFineStep) {
    // Turns each control into one line of text, so a wrong label, type, default or range shows up
    // as a readable difference. A control that is none of the three types gives an empty line and
    // so fails the comparison. For example, tolerance becomes "tolerance float 0.1 0.1..1 fine
    // 0.1".
    auto describe = [](ofxPanel& panel) {
        std::vector<std::string> out;
        for (size_t i = 0; i < panel.getNumControls(); ++i) {
            ofxBaseGui* c = panel.getControl(i);
            std::ostringstream s;
            if (auto* f = dynamic_cast<ofxFloatSlider*>(c)) {
                s << f->getName() << " float " << f->getParameter().get() << " " << f->getMin() << ".."
                  << f->getMax();
                // Written only when a fine step was set, so an expected row without "fine" also
                // checks that there is none.
                if (f->getFineStep() > 0) s << " fine " << f->getFineStep();
            } else if (auto* n = dynamic_cast<ofxIntSlider*>(c)) {
                s << n->getName() << " int " << n->getParameter().get() << " " << n->getMin() << ".." << n->getMax();
                if (n->getFineStep() > 0) s << " fine " << n->getFineStep();
            } else if (auto* t = dynamic_cast<ofxToggle*>(c)) {
                s << t->getName() << " bool " << t->getParameter().get();
            }
            out.push_back(s.str());
        }
        return out;
    };
    using Rows = std::vector<std::string>;
    EXPECT_EQ(describe(app->gui_main), (Rows{"fps int 0 0..120"}));
    // showCamera is still 1 because nothing has been loaded; after load() it is 0.
    EXPECT_EQ(describe(app->gui_tracking),
              (Rows{"showCamera bool 1", "mirror bool 0", "flip bool 0", "rotate cam int 1 0..3",
                    "haarMinSize int 50 0..2000", "iterrations int 10 1..25", "attempts int 1 1..4",
                    "tolerance float 0.1 0.1..1 fine 0.1", "liveFaceFound bool 0", "faceLostDuration float 5 1..30",
                    "faceLostZoomWait float 1 0..30", "faceLostTimeDiff float 5 1..30",
                    "faceFoundDuration float 5 1..30", "faceFoundTimeDiff float 5 1..30",
                    "exclusionDuration float 20 0..100"}));
    EXPECT_EQ(describe(app->gui_livePortrait),
              (Rows{"showLivePortrait bool 1", "livePortrait_x int 960 0..1920", "livePortrait_y int 540 0..1200",
                    "livePortrait_w int 540 0..1920", "livePortrait_h int 540 0..1080", "horizPadding int 40 0..80",
                    "liveZoomIn float 0.1 0..1 fine 0.001", "liveZoomOut float 0.1 0..1 fine 0.001"}));
    EXPECT_EQ(describe(app->gui_grid),
              (Rows{"font_y int 0 0..900", "font_size int 50 0..60", "font_lineHeight int 10 0..100",
                    "font_ySmall int 0 0..900", "font_sizeSmall int 20 0..60", "font_lineHeightSmall int 10 0..100",
                    "smallGrid_y int 850 0..1080"}));
    EXPECT_EQ(describe(app->gui_gridMovement),
              (Rows{"goToID int 0 0..42", "zoomStage int 0 0..5", "gridSwitch_duration float 5 1..20 fine 0.01",
                    "grid_tweenStepping float 0.02 0.001..0.04 fine 0.001",
                    "defaultZoom_in float 2.43 0.1..3 fine 0.01", "zoomIn_oneStep float 0.01 0.001..0.05 fine 0.001",
                    "defaultZoom_mid float 0.8125 0.1..2 fine 0.01",
                    "zoomMid_oneStep float 0.01 0.001..0.05 fine 0.001",
                    "defaultZoom_out float 0.2075 0.1..2 fine 0.01",
                    "zoomOut_oneStep float 0.01 0.001..1 fine 0.001"}));
    EXPECT_EQ(describe(app->gui_image),
              (Rows{"pickedPortrait_x int 0 -500..1920", "pickedPortrait_y int 540 0..1080",
                    "pickedP_scaler float 1 0.3..3 fine 0.001", "bigFont_y int 100 0..1000",
                    "bigFontSize int 20 0..60", "bigFont_lineHeight int 10 0..100"}));
    EXPECT_EQ(describe(app->gui_infoText),
              (Rows{"infoText_x int 960 0..1920", "infoText_y int 540 0..1080", "infoText_fontSize int 10 0..100",
                    "infoText_lineHeight int 10 0..100", "language int 0 0..1"}));
    // The members the other parts read are the ones the panels hold.
    EXPECT_EQ(&app->gui_tracking.getIntSlider("rotate cam").getParameter(), &app->camRotateAmt);
    // Addresses are compared, not values: a slider with a parameter of its own would fail even if
    // the numbers agreed. Tests that set a member and then look for it in the saved file depend on
    // this link.
    EXPECT_EQ(&app->gui_grid.getIntSlider("font_size").getParameter(), &app->grid.font_size);
    EXPECT_EQ(&app->gui_grid.getIntSlider("smallGrid_y").getParameter(), &app->smallGrid_y);
    EXPECT_EQ(&app->gui_image.getIntSlider("bigFont_y").getParameter(), &app->pickedPortrait.bigFont_y);
    EXPECT_EQ(&app->gui_gridMovement.getFloatSlider("defaultZoom_mid").getParameter(), &app->defaultZoom_mid);
    EXPECT_EQ(&app->gui_livePortrait.getIntSlider("livePortrait_h").getParameter(), &app->livePortrait_h);
}

TEST_F(GuiAppPanels, FirstStartOnAnEmptyDataFolder) {
    // The whole standard output must match, so an additional line printed while loading would fail
    // here.
    EXPECT_EQ(load(), "load gui\ndone load gui\n");
    // Each of the seven files is asked for once, in load order; gui_usbCam.xml never.
    size_t at = 0;
    // Each search starts just after the previous hit, so a name that appears only earlier is not
    // found and the order is proved. The full name with its dot keeps gui_grid.xml from matching
    // inside gui_gridMovement.xml.
    for (const char* f : {"gui_main.xml", "gui_grid.xml", "gui_gridMovement.xml", "gui_livePortrait.xml",
                          "gui_tracking.xml", "gui_image.xml", "gui_infoText.xml"}) {
        size_t found = loadErrors.find(f, at);
        // Has to stop the test: npos + 1 wraps to 0, and the next search would start again from
        // the beginning.
        ASSERT_NE(found, std::string::npos) << f << " not asked for after the one before it:\n" << loadErrors;
        at = found + 1;
    }
    EXPECT_EQ(loadErrors.find("gui_usbCam.xml"), std::string::npos) << loadErrors;
    EXPECT_FALSE(app->showGui);
    // Set-up leaves showCamera on, so loading turns it off even when there is no file to read.
    EXPECT_FALSE(app->showCamera);
    EXPECT_TRUE(ofIsCursorHidden());
    EXPECT_EQ(app->defaultZoom_out, 0.2075f);
    EXPECT_TRUE(listFolder(data.dir()).empty());  // nothing written until the first save
}

TEST_F(GuiAppPanels, FirstSecondAndThirdSaveOfAllEightFiles) {
    load();
    saveQuietly();
    EXPECT_EQ(listFolder(data.dir()).size(), 8u);
    // A panel without controls is written as a single empty element called group.
    EXPECT_EQ(readBytes(data.path("gui_usbCam.xml")), "<group/>\n");
    for (auto& f : firstSave()) EXPECT_EQ(readBytes(data.path(f.file)), fileOf(f.root, f.values)) << f.file;
    std::string tracking = readBytes(data.path("gui_tracking.xml"));
    // 15 values plus the opening and closing root lines make 17 lines.
    EXPECT_EQ(std::count(tracking.begin(), tracking.end(), '\n'), 17);

    saveQuietly();
    // A second save puts an empty group inside the old one, just as the other files gain an empty
    // element of their root's name.
    EXPECT_EQ(readBytes(data.path("gui_usbCam.xml")), "<group>\n\t<group/>\n</group>\n");
    for (auto& f : firstSave())
        EXPECT_EQ(readBytes(data.path(f.file)), fileOf(f.root, f.values, true)) << f.file;

    // The third save must add no further element: the form is that of the second save, with only
    // the changed language replaced in place.
    app->language = 1;
    saveQuietly();
    // Taken by value on purpose, as the edit below would otherwise alter the list shared by all
    // tests. language is the last value of its file, hence back().
    for (auto f : firstSave()) {
        if (std::string(f.file) == "gui_infoText.xml") f.values.back().second = "1";
        EXPECT_EQ(readBytes(data.path(f.file)), fileOf(f.root, f.values, true)) << f.file;
    }
    EXPECT_EQ(listFolder(data.dir()).size(), 8u);
}

TEST_F(GuiAppPanels, SavedValuesLoadUnclampedExceptTheLivePortraitEasing) {
    // These files hold only some of the values, and several lie outside the slider ranges:
    // tolerance 0.05 is below 0.1 and haarMinSize 2500 is above 2000.
    writeBytes(data.path("gui_tracking.xml"),
               "<tracking>\n\t<showCamera>1</showCamera>\n\t<rotate_cam>3</rotate_cam>\n"
               "\t<tolerance>0.05</tolerance>\n\t<haarMinSize>2500</haarMinSize>\n</tracking>\n");
    writeBytes(data.path("gui_livePortrait.xml"),
               "<live_portrait>\n\t<liveZoomIn>1.5</liveZoomIn>\n\t<liveZoomOut>-0.2</liveZoomOut>\n"
               "</live_portrait>\n");
    // 5 is outside 0..1, and the file is one line without indentation, so reading cannot depend on
    // the layout that a save produces.
    writeBytes(data.path("gui_infoText.xml"), "<info_text><language>5</language></info_text>");
    writeBytes(data.path("gui_grid.xml"), "<grid><font_size>61</font_size></grid>");
    writeBytes(data.path("gui_image.xml"), "<picked_portrait><bigFont_y>-3</bigFont_y></picked_portrait>");
    load();
    EXPECT_EQ(app->camRotateAmt, 3);
    EXPECT_FLOAT_EQ(app->tolerance, 0.05f);
    EXPECT_EQ(app->haarMinSize, 2500);
    EXPECT_EQ(app->language, 5);
    EXPECT_EQ(app->grid.font_size, 61);
    EXPECT_EQ(app->pickedPortrait.bigFont_y, -3);
    EXPECT_FALSE(app->showCamera);  // forced, whatever the file held
    EXPECT_FLOAT_EQ(app->liveZoomIn, 1.5f);
    // Loading left liveZoomIn at 1.5; only this call brings the two easing values into 0..1, so
    // 1.5 becomes 1 and -0.2 becomes 0.
    app->clampLiveZoom();
    EXPECT_EQ(app->liveZoomIn, 1.f);
    EXPECT_EQ(app->liveZoomOut, 0.f);
    // A value inside the range is not touched.
    app->liveZoomIn = 0.25f;
    app->clampLiveZoom();
    EXPECT_EQ(app->liveZoomIn, 0.25f);
}

TEST_F(GuiAppPanels, AMainFileOfBuild21IsReadByBuild22AndNestedInto) {
    writeBytes(data.path("gui_main.xml"), "<QMR_v_21>\n\t<fps>59</fps>\n</QMR_v_21>\n");
    load();
    // The root is QMR_v_21 while this build's panel is QMR_v_22, so the 59 is not taken over and
    // the default stays.
    EXPECT_EQ(app->fps, 0);
    app->fps = 60;
    saveQuietly();
    // The old root and its 59 survive the save, and the new build's values go into an element
    // nested inside it. Its opening tag has no tab, its value has two and its closing tag one; the
    // comparison holds the writer to exactly that.
    EXPECT_EQ(readBytes(data.path("gui_main.xml")),
              "<QMR_v_21>\n\t<fps>59</fps>\n<QMR_v_22>\n\t\t<fps>60</fps>\n\t</QMR_v_22>\n</QMR_v_21>\n");
}

TEST_F(GuiAppPanels, TheInfoTextPanelSavesAlone) {
    load();
    saveQuietly();
    std::vector<std::string> before;
    // Kept in the order of firstSave(), so the same index finds the same file in the loop below.
    for (auto& f : firstSave()) before.push_back(readBytes(data.path(f.file)));
    app->language = 1;
    // Changed but not saved: gui_main.xml must still equal its earlier bytes, which shows that
    // saving one panel leaves the others alone.
    app->fps = 30;
    ASSERT_TRUE(app->gui_infoText.saveToFile("gui_infoText.xml"));
    for (size_t i = 0; i < firstSave().size(); ++i) {
        std::string now = readBytes(data.path(firstSave()[i].file));
        // Only the new value is looked for, because this is the file's second save and its form
        // changes as well.
        if (std::string(firstSave()[i].file) == "gui_infoText.xml")
            EXPECT_NE(now.find("<language>1</language>"), std::string::npos);
        else
            EXPECT_EQ(now, before[i]) << firstSave()[i].file;
    }
}
