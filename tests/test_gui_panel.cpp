// Parameters and the panel controls: binding, events, the mouse and the
// arrow keys ahead of the application's listeners.
#include <gtest/gtest.h>

#include "ofAppRunner.h"
#include "ofFrameState.h"
#include "ofEvents.h"
#include "ofMath.h"
#include "ofRecordingRenderer.h"
#include "ofxGui.h"
#include "test_gui_support.h"

// Checks parameters and the panel that edits them, from a bare value up to mouse, keyboard,
// settings file and drawn text. The parameter tests use no panel, while the fixture tests build
// one with four controls, feed it simulated input, and compare the parameters with what still
// reached listeners registered at application order. Input depends on the frame in which the panel
// was last drawn, so those tests run and draw a frame before sending events. The drawing tests at
// the end examine recorded text and the header colour, which is shared state they put back.
TEST(GuiParameter, SetAssignsFiresAndNeverClamps) {
    ofParameter<int> p;
    std::vector<int> seen;
    p.addListener([&](int& v) { seen.push_back(v); });
    p.set("rotate cam", 1, 0, 3);
    EXPECT_EQ(p.getName(), "rotate cam");
    EXPECT_EQ(p.getMin(), 0);
    EXPECT_EQ(p.getMax(), 3);
    p = 7;
    p = -2;
    EXPECT_EQ(p, -2);
    // The set() call fires as well as the two assignments. 7 lies above the maximum 3 and -2 below
    // the minimum 0, yet both are stored and reported unchanged.
    EXPECT_EQ(seen, (std::vector<int>{1, 7, -2}));
    // Works as a plain value in expressions.
    int applied = 5;
    EXPECT_TRUE(p != applied);
    EXPECT_EQ(p + 1, -1);

    ofParameter<float> f;
    f.set("liveZoomIn", 1.5f, 0.f, 1.f);
    // The range 0 to 1 did not stop 1.5 from being stored, so it is the caller's ofClamp that
    // brings the value to 1.
    f = ofClamp(f, 0, 1);
    EXPECT_FLOAT_EQ(f, 1.f);
    ofParameter<bool> b;
    b.set("showCamera", true);
    b = !b;
    EXPECT_FALSE(b);
}

// Copy construction and assignment differ: a new copy takes the name and value but no listener,
// while assigning to an existing parameter transfers the value alone and fires the target's own
// listeners.
TEST(GuiParameter, CopiesCarryTheValueNotTheListeners) {
    ofParameter<float> a;
    a.set("tolerance", 0.1f, 0.1f, 1.f);
    int fired = 0;
    a.addListener([&](float&) { ++fired; });
    ofParameter<float> b = a;
    EXPECT_EQ(b.getName(), "tolerance");
    EXPECT_FLOAT_EQ(b, 0.1f);
    b = 0.5f;
    EXPECT_EQ(fired, 0);
    EXPECT_FLOAT_EQ(a, 0.1f);
    // Gives b a name and a maximum of 2 that differ from a's, so the checks after the assignment
    // can tell whether either leaked into a.
    b.set("other", 0.7f, 0.f, 2.f);
    a = b;  // the value only: a keeps its name, range and listeners
    EXPECT_EQ(fired, 1);
    EXPECT_FLOAT_EQ(a, 0.7f);
    EXPECT_EQ(a.getName(), "tolerance");
    EXPECT_FLOAT_EQ(a.getMax(), 1.f);
}

namespace {

// A panel like the installation's tracking panel, and an application-level
// listener at priority 100 that records what reaches it.
class GuiPanelInput : public testing::Test {
protected:
    void SetUp() override {
        ofTesting::resetFrameState();
        panel.setup("tracking", "settings.xml", 10, 10);
        panel.setPosition(220, 20);
        showCamera.set("showCamera", true);
        panel.add(showCamera);
        attempts.set("attempts", 1, 1, 4);
        panel.add(attempts);
        tolerance.set("tolerance", 0.1f, 0.1f, 1.f);
        panel.add(tolerance);
        // Sets the arrow-key step explicitly. faceLostDuration and attempts get no such call, and
        // the tests expect a step of 1 from them.
        panel.getFloatSlider("tolerance").setFineStep(0.1f);
        faceLostDuration.set("faceLostDuration", 5.f, 1.f, 30.f);
        panel.add(faceLostDuration);

        auto& ev = ofEvents();
        // The handles are pushed in the order keyPressed, keyReleased, mouseReleased,
        // mousePressed, and TearDown removes them by index, so the two lists must change together.
        // Each listener returns false, which leaves the event unconsumed.
        ids.push_back(ev.keyPressed.add([this](ofKeyEventArgs& a) { appKeys.push_back(a.key); return false; },
                                        OF_EVENT_ORDER_APP));
        ids.push_back(ev.keyReleased.add(
            [this](ofKeyEventArgs& a) { appReleases.push_back(a.key); return false; }, OF_EVENT_ORDER_APP));
        ids.push_back(ev.mouseReleased.add(
            [this](ofMouseEventArgs&) { ++appMouseReleases; return false; }, OF_EVENT_ORDER_APP));
        ids.push_back(ev.mousePressed.add([this](ofMouseEventArgs&) { ++appMousePresses; return false; },
                                          OF_EVENT_ORDER_APP));
    }
    // The listeners capture this and ofEvents() outlives the fixture, so they must be removed
    // before the fixture is destroyed.
    void TearDown() override {
        auto& ev = ofEvents();
        ev.keyPressed.remove(ids[0]);
        ev.keyReleased.remove(ids[1]);
        ev.mouseReleased.remove(ids[2]);
        ev.mousePressed.remove(ids[3]);
        ofTesting::resetFrameState();
    }
    // One frame of the loop with or without the panel drawn.
    void frame(bool drawPanel) {
        // The draw comes after runFrame so that it counts for the frame just run. With drawPanel
        // false, a frame passes and the last draw gets one frame older.
        ofTesting::runFrame();
        if (drawPanel) panel.draw();
    }
    // Reads the current shape, so a centre fetched before the panel moves is stale afterwards.
    ofVec3f centreOf(const std::string& label) {
        return panel.getControl(label)->getShape().getCenter();
    }
    // Sends the release as well, because the panel treats the two differently: a press may be
    // consumed while its release still reaches the application.
    void press(int key) {
        ofNotifyKeyPressed(key);
        ofNotifyKeyReleased(key);
    }

    ofxPanel panel;
    ofParameter<bool> showCamera;
    ofParameter<int> attempts;
    ofParameter<float> tolerance, faceLostDuration;
    std::vector<int> ids, appKeys, appReleases;
    int appMouseReleases = 0, appMousePresses = 0;
};

}  // namespace

TEST_F(GuiPanelInput, ControlsStandInAddOrderUnderTheHeader) {
    ASSERT_EQ(panel.getNumControls(), 4u);
    EXPECT_EQ(panel.getControl(0)->getName(), "showCamera");
    EXPECT_EQ(panel.getControl(3)->getName(), "faceLostDuration");
    // y carries the lower edge of the previous element, starting with the header. Each control
    // must begin no higher than that, with half a pixel of slack, which rules out overlaps and a
    // wrong order.
    float y = panel.getHeaderShape().getBottom();
    for (size_t i = 0; i < panel.getNumControls(); ++i) {
        const ofRectangle& s = panel.getControl(i)->getShape();
        EXPECT_GT(s.y, y - 0.5f);
        EXPECT_GE(s.x, panel.getShape().x);
        EXPECT_LE(s.getRight(), panel.getShape().getRight());
        y = s.getBottom();
    }
    EXPECT_LE(y, panel.getShape().getBottom());
    EXPECT_EQ(panel.getPosition(), ofVec3f(220, 20, 0));
    EXPECT_FLOAT_EQ(panel.getFloatSlider("tolerance").getStep(), 0.1f);
    EXPECT_FLOAT_EQ(panel.getFloatSlider("faceLostDuration").getStep(), 1.f);
    EXPECT_FLOAT_EQ(panel.getIntSlider("attempts").getStep(), 1.f);
    // An unknown label is logged and answered with a control bound to nothing.
    testing::internal::CaptureStderr();
    panel.getFloatSlider("nope").setFineStep(0.5f);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("nope"), std::string::npos);
}

TEST_F(GuiPanelInput, ArrowKeysStepTheHoveredSliderAheadOfTheApp) {
    struct Case {
        const char* label;
        int key, presses;
        float expected;
    } cases[] = {
        {"tolerance", OF_KEY_RIGHT, 1, 0.2f},        {"tolerance", OF_KEY_RIGHT, 20, 1.f},
        {"tolerance", OF_KEY_LEFT, 1, 0.1f},         {"attempts", OF_KEY_RIGHT, 1, 2.f},
        {"attempts", OF_KEY_RIGHT, 9, 4.f},          {"attempts", OF_KEY_LEFT, 2, 1.f},
        {"faceLostDuration", OF_KEY_RIGHT, 1, 6.f},  {"faceLostDuration", OF_KEY_LEFT, 3, 2.f},
    };
    for (const Case& c : cases) {
        // Every case starts from the same values, so its expected result does not depend on the
        // cases before it.
        tolerance = 0.1f;
        attempts = 1;
        faceLostDuration = 5.f;
        appKeys.clear();
        appReleases.clear();
        // The slider must have been drawn recently for the hover to count, so a frame is drawn
        // before the pointer moves.
        frame(true);
        ofVec3f at = centreOf(c.label);
        ofNotifyMouseMoved(at.x, at.y);
        for (int i = 0; i < c.presses; ++i) press(c.key);
        float value = std::string(c.label) == "attempts" ? (float)attempts.get()
                      : std::string(c.label) == "tolerance" ? tolerance.get() : faceLostDuration.get();
        EXPECT_FLOAT_EQ(value, c.expected) << c.label << " x" << c.presses;
        EXPECT_TRUE(appKeys.empty()) << c.label;                   // the presses were taken
        EXPECT_EQ((int)appReleases.size(), c.presses) << c.label;  // the releases were not
    }
}

TEST_F(GuiPanelInput, StepsFromAnOutOfRangeValueAndFiresTheEvent) {
    int fired = 0;
    tolerance.addListener([&](float&) { ++fired; });
    tolerance = 0.05f;  // as read from a file: below the minimum
    frame(true);
    ofVec3f at = centreOf("tolerance");
    ofNotifyMouseMoved(at.x, at.y);
    // One step left from 0.05 would be -0.05, and the result is held at the minimum 0.1, so the
    // value rises although the key steps down.
    press(OF_KEY_LEFT);
    EXPECT_FLOAT_EQ(tolerance, 0.1f);
    // One event comes from the assignment of 0.05 and one from the key step.
    EXPECT_EQ(fired, 2);
}

TEST_F(GuiPanelInput, KeysPassWhenNoSliderIsHovered) {
    frame(true);
    ofVec3f at = centreOf("showCamera");  // a toggle: no stepping
    ofNotifyMouseMoved(at.x, at.y);
    press(OF_KEY_RIGHT);
    // The panel starts at x 220, y 20, so this point lies outside it.
    ofNotifyMouseMoved(5, 5);  // off the panel
    press(OF_KEY_LEFT);
    at = centreOf("tolerance");
    ofNotifyMouseMoved(at.x, at.y);
    press('a');  // other keys pass on
    EXPECT_EQ(appKeys, (std::vector<int>{OF_KEY_RIGHT, OF_KEY_LEFT, 'a'}));
    EXPECT_FLOAT_EQ(tolerance, 0.1f);
}

// Whether the arrows step a slider is decided at the key press, from where
// the pointer rests and when the slider was last drawn.
TEST_F(GuiPanelInput, HoverEndsWithHidingAndReturnsWithShowingWithoutAMove) {
    frame(true);
    ofVec3f at = centreOf("attempts");
    ofNotifyMouseMoved(at.x, at.y);
    press(OF_KEY_RIGHT);
    EXPECT_EQ(attempts, 2);
    // Hidden in the frame after: drawn in the previous frame, still stepped.
    frame(false);
    // This press comes one frame after the last draw, which is still recent enough; two undrawn
    // frames are not.
    press(OF_KEY_RIGHT);
    EXPECT_EQ(attempts, 3);
    EXPECT_TRUE(appKeys.empty());
    // Hidden for longer: not stepped, the key reaches the application.
    frame(false);
    press(OF_KEY_RIGHT);
    frame(false);
    press(OF_KEY_LEFT);
    EXPECT_EQ(attempts, 3);
    EXPECT_EQ(appKeys, (std::vector<int>{OF_KEY_RIGHT, OF_KEY_LEFT}));
    // Shown again under the resting pointer: the arrows work at once.
    frame(true);
    press(OF_KEY_LEFT);
    EXPECT_EQ(attempts, 2);
    // A pointer that came to rest over the hidden slider counts once it shows.
    frame(false);
    frame(false);
    at = centreOf("tolerance");
    ofNotifyMouseMoved(at.x, at.y);
    // The pointer is over the slider's place, but the panel has gone undrawn for two frames, so
    // the value stays at 0.1 until the next drawn frame.
    press(OF_KEY_RIGHT);
    EXPECT_FLOAT_EQ(tolerance, 0.1f);
    frame(true);
    press(OF_KEY_RIGHT);
    EXPECT_FLOAT_EQ(tolerance, 0.2f);
    // And a press or a drag ending elsewhere moves the pointer away too.
    ofNotifyMousePressed(5, 5, 0);
    // No move event is sent here. The press and release positions alone must update the resting
    // pointer, or the arrow key would still step tolerance to 0.3.
    ofNotifyMouseReleased(5, 5, 0);
    press(OF_KEY_RIGHT);
    EXPECT_FLOAT_EQ(tolerance, 0.2f);
    EXPECT_EQ(attempts, 2);
}

// A release is taken when it lies on the panel and the last draw was 0 or 1 frames ago. After 2
// frames, or off the panel, it goes on to the application.
TEST_F(GuiPanelInput, MouseOnAPanelDrawnThisOrThePreviousFrameIsThePanels) {
    ofVec3f at = centreOf("faceLostDuration");
    struct Case {
        int framesSinceDraw;
        bool onPanel, taken;
    } cases[] = {{0, true, true}, {1, true, true}, {2, true, false}, {0, false, false}};
    for (const Case& c : cases) {
        frame(true);
        for (int i = 0; i < c.framesSinceDraw; ++i) frame(false);
        appMouseReleases = 0;
        // The two points lie one pixel either side of the right edge at the same height, so only
        // the horizontal bound decides.
        float x = c.onPanel ? panel.getShape().getRight() - 1 : panel.getShape().getRight() + 1;
        ofNotifyMouseReleased(x, at.y, 0);
        EXPECT_EQ(appMouseReleases, c.taken ? 0 : 1) << c.framesSinceDraw << " " << c.onPanel;
    }
    // A panel never drawn takes nothing.
    ofxPanel hidden;
    // Placed at the origin so that the release at 5, 5 falls where this panel would be; only the
    // missing draw lets it through.
    hidden.setup("hidden", "settings.xml", 0, 0);
    appMouseReleases = 0;
    ofNotifyMouseReleased(5, 5, 0);
    EXPECT_EQ(appMouseReleases, 1);
}

TEST_F(GuiPanelInput, DraggingASliderAndClickingAToggle) {
    frame(true);
    const ofRectangle s = panel.getControl("faceLostDuration")->getShape();
    // A press on the left edge sets the value at once, without any drag, to the minimum 1.
    ofNotifyMousePressed(s.x, s.y + 5, 0);
    EXPECT_FLOAT_EQ(faceLostDuration, 1.f);
    ofNotifyMouseDragged(s.getRight() + 50, s.y + 5, 0);  // past the end: the maximum
    EXPECT_FLOAT_EQ(faceLostDuration, 30.f);
    ofNotifyMouseDragged(s.x + s.width * 0.5f, s.y + 40, 0);  // off the slider, still dragging
    // Halfway along the range 1 to 30 is 1 + 29 * 0.5 = 15.5. Once a drag has begun, only the
    // horizontal position matters.
    EXPECT_NEAR(faceLostDuration, 15.5f, 0.01f);
    ofNotifyMouseReleased(s.x + s.width * 0.5f, s.y + 40, 0);
    ofNotifyMouseDragged(s.x, s.y + 5, 0);  // the drag has ended
    // Had the drag still been active, the left edge would have set the value to 1.
    EXPECT_NEAR(faceLostDuration, 15.5f, 0.01f);

    const ofRectangle a = panel.getControl("attempts")->getShape();
    ofNotifyMousePressed(a.x + a.width * 0.4f, a.y + 5, 0);
    EXPECT_EQ(attempts, 2);  // 1 + 3 * 0.4, rounded

    ofVec3f t = centreOf("showCamera");
    ofNotifyMousePressed(t.x, t.y, 0);
    ofNotifyMouseReleased(t.x, t.y, 0);
    // The toggle flips on the press and the release does not flip it back; the next press below is
    // checked before any release.
    EXPECT_FALSE(showCamera);
    ofNotifyMousePressed(t.x, t.y, 0);
    EXPECT_TRUE(showCamera);
    EXPECT_EQ(appMousePresses, 0);
}

TEST_F(GuiPanelInput, HeaderDragMovesThePanelAndItsIconsUseTheSetupFile) {
    ScratchDataFolder data;
    frame(true);
    ofRectangle h = panel.getHeaderShape();
    ofNotifyMousePressed(h.x + 20, h.y + 5, 0);
    ofNotifyMouseDragged(h.x + 120, h.y + 305, 0);
    ofNotifyMouseReleased(h.x + 120, h.y + 305, 0);
    // The panel moves by the pointer's travel of 100 and 300, from 220, 20 to 320, 320. It does
    // not jump to the pointer, which had grabbed the header at an offset.
    EXPECT_EQ(panel.getPosition(), ofVec3f(320, 320, 0));
    EXPECT_EQ(panel.getControl(0)->getShape().y, panel.getHeaderShape().getBottom() + 1);

    frame(true);
    ofVec3f save = panel.getSaveIconShape().getCenter();
    ofNotifyMousePressed(save.x, save.y, 0);
    // The file must exist after the press alone, under the name given to setup(). Stops here
    // otherwise, since the content check needs it.
    ASSERT_TRUE(fileExists(data.path("settings.xml")));
    EXPECT_NE(readBytes(data.path("settings.xml")).find("\t<attempts>1</attempts>\n"), std::string::npos);
    // Moves the value away from the saved 1, so that only a real load can bring it back.
    attempts = 3;
    ofVec3f load = panel.getLoadIconShape().getCenter();
    ofNotifyMousePressed(load.x, load.y, 0);
    EXPECT_EQ(attempts, 1);
}

TEST(GuiPanelDraw, ShowsLabelsAndValuesAsTheyAre) {
    auto rec = ofRecordingRenderer::install();
    ofxPanel panel;
    ofParameter<float> tolerance;
    ofParameter<bool> mirror;
    panel.setup("tracking", "settings.xml", 220, 20);
    // 0.05 is below the minimum 0.1, so the expected text "0.05" shows that drawing does not
    // clamp.
    tolerance.set("tolerance", 0.05f, 0.1f, 1.f);
    panel.add(tolerance);
    mirror.set("mirror", true);
    panel.add(mirror);
    panel.draw();
    std::vector<std::string> texts;
    for (auto& r : rec->ofKind(ofDrawRecord::BitmapString)) texts.push_back(r.text);
    // The order is part of the check: the header title, then label and value for the slider, but
    // only a label for the toggle.
    EXPECT_EQ(texts, (std::vector<std::string>{"tracking", "tolerance", "0.05", "mirror"}));
    // Every text lies inside the panel.
    for (auto& r : rec->ofKind(ofDrawRecord::BitmapString)) {
        EXPECT_GE(r.x, panel.getShape().x);
        EXPECT_LE(r.y, panel.getShape().getBottom());
    }

    // The panel that is never set up draws nothing.
    rec->clearRecords();
    ofxPanel usbCam;
    usbCam.draw();
    EXPECT_TRUE(rec->records().empty());
    // The installed renderer is global, so it is taken out again before other tests run.
    ofRecordingRenderer::uninstall();
}

// An element takes the default header colour when it is constructed. The panel exists before the
// change and keeps the old colour even though setup() runs later, while the control made by add()
// gets the red one.
TEST(GuiPanelDraw, HeaderColourReachesOnlyLaterElements) {
    ofxPanel before;
    ofColor kitDefault = ofxBaseGui::getDefaultHeaderBackgroundColor();
    ofxBaseGui::setDefaultHeaderBackgroundColor(ofColor(255, 0, 0, 255));
    ofParameter<int> fps;
    fps.set("fps", 0, 0, 120);
    before.setup("QMR v_22");
    before.add(fps);
    EXPECT_EQ(before.getHeaderBackgroundColor(), kitDefault);
    EXPECT_EQ(before.getControl(0)->getHeaderBackgroundColor(), ofColor(255, 0, 0, 255));
    // The default is static and shared by all elements, so it is restored for the tests that
    // follow.
    ofxBaseGui::setDefaultHeaderBackgroundColor(kitDefault);
}
