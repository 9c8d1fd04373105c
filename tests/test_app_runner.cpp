#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <memory>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "ofFrameState.h"
#include "ofMain.h"
#include "support/testFolders.h"

namespace {

// Writes what the frame calls into a file, one line each.
class JournalApp : public ofBaseApp {
public:
    explicit JournalApp(std::string path) : path_(std::move(path)) {}
    ~JournalApp() override { note("destroyed"); }
    void setup() override { note("setup"); }
    void update() override {
        if (updates_++ == 0) note("update");
    }
    void draw() override {
        if (draws_++ == 0) note("draw");
    }
    void exit() override { note("exit"); }
    void keyPressed(int key) override { note("key " + std::to_string(key)); }

private:
    void note(const std::string& s) {
        std::ofstream out(path_, std::ios::app);
        out << s << "\n";
    }
    std::string path_;
    int updates_ = 0, draws_ = 0;
};

std::string slurp(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

// Each termination signal ends the run through exit and the destruction,
// once, with status 0.
TEST(AppRunner, TerminationSignalsLeadToExitAndDestructionOnce) {
    ScopedTempDir tmp("journal");
    for (int sig : {SIGHUP, SIGINT, SIGQUIT, SIGABRT, SIGTERM}) {
        std::string journal = (tmp / ("signal_" + std::to_string(sig))).string();
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ofSetupOpenGL(320, 240, OF_WINDOW);
            ofRunApp(new JournalApp(journal));
            _exit(0);
        }
        for (int i = 0; i < 1000 && slurp(journal).find("draw") == std::string::npos; i++) usleep(10000);
        ASSERT_NE(slurp(journal).find("draw"), std::string::npos) << "the loop never drew";
        kill(child, sig);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status)) << "signal " << sig;
        EXPECT_EQ(WEXITSTATUS(status), 0) << "signal " << sig;
        EXPECT_EQ(slurp(journal), "setup\nupdate\ndraw\nexit\ndestroyed\n") << "signal " << sig;
    }
}

TEST(AppRunner, FullScreenFillsTheDisplayWhenTheMovedCornerIsOnNone) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ofSetupOpenGL(1024, 768, OF_WINDOW);
        bool windowed = ofGetWidth() == 1024 && ofGetHeight() == 768;
        ofSetWindowPosition(-500, 0);
        ofSetFullscreen(true);
        bool full = ofGetWidth() == ofGetScreenWidth() && ofGetHeight() == ofGetScreenHeight() && ofIsFullscreen();
        ofToggleFullscreen();
        bool back = ofGetWidth() == 1024 && !ofIsFullscreen();
        _exit(windowed && full && back ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

// The controller asks for the frame rate as the title in every update; the
// window gets a changed text at most once a second, the latest one, and
// never the same text twice.
TEST(AppRunner, TheWindowTitleChangesOnlyOnANewTextAndAtMostOnceASecond) {
    class TitleApp : public ofBaseApp {
    public:
        std::string next;
        void update() override { ofSetWindowTitle(next); }
    };
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ofSetupOpenGL(320, 240, OF_WINDOW);
        ofSetTestClock(5.0);
        auto app = std::make_shared<TitleApp>();
        ofTesting::attachApp(app);
        int fails = 0;
        auto expect = [&](bool ok, int line) {
            if (!ok) {
                std::fprintf(stderr, "title check at line %d failed: shown \"%s\", %ld changes\n", line,
                             ofTesting::shownWindowTitle().c_str(), ofTesting::windowTitleChanges());
                fails++;
            }
        };
        app->next = "59.9";
        ofTesting::runFrame();
        expect(ofTesting::shownWindowTitle() == "59.9" && ofTesting::windowTitleChanges() == 1, __LINE__);
        // Within the second: asked for, not shown; the same text is never sent again.
        app->next = "60.1";
        for (int i = 0; i < 5; i++) {
            ofAdvanceTestClock(0.19);
            ofTesting::runFrame();
        }
        expect(ofGetWindowTitle() == "60.1" && ofTesting::shownWindowTitle() == "59.9", __LINE__);
        expect(ofTesting::windowTitleChanges() == 1, __LINE__);
        // The second is up: the latest text shows at the next frame, once.
        ofAdvanceTestClock(0.06);
        ofTesting::runFrame();
        ofTesting::runFrame();
        expect(ofTesting::shownWindowTitle() == "60.1" && ofTesting::windowTitleChanges() == 2, __LINE__);
        // An unchanged text long after still sends nothing.
        ofAdvanceTestClock(3.0);
        ofTesting::runFrame();
        expect(ofTesting::windowTitleChanges() == 2, __LINE__);
        // A changed text after a quiet second shows at once.
        app->next = "30";
        ofTesting::runFrame();
        expect(ofTesting::shownWindowTitle() == "30" && ofTesting::windowTitleChanges() == 3, __LINE__);
        ofTesting::detachApp();
        _exit(fails == 0 ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(AppRunner, MouseForwardersStoreThePointerAndKeysReachTheApp) {
    ScopedTempDir tmp("journal");
    const std::string journal = (tmp / "keys").string();
    auto app = std::make_shared<JournalApp>(journal);
    ofTesting::attachApp(app);
    ofTesting::runFrame();
    ofNotifyMouseMoved(10.7f, 20.2f);
    EXPECT_EQ(app->mouseX, 10);
    EXPECT_EQ(app->mouseY, 20);
    ofNotifyKeyPressed(OF_KEY_TAB);
    ofNotifyKeyReleased(OF_KEY_TAB);
    app.reset();
    ofTesting::detachApp();
    EXPECT_EQ(slurp(journal), "setup\nupdate\ndraw\nkey 9\nexit\ndestroyed\n");
}

// Detaching takes away each listener the app was given, on every one of the
// frame's events, and leaves the others' listeners; a detached app hears
// nothing more.
TEST(AppRunner, DetachingRemovesEachOfTheAppsListenersAndNoOther) {
    ofCoreEvents& e = ofEvents();
    auto sizes = [&e] {
        return std::vector<size_t>{e.setup.size(),         e.update.size(),        e.draw.size(),
                                   e.exit.size(),          e.windowResized.size(), e.keyPressed.size(),
                                   e.keyReleased.size(),   e.mouseMoved.size(),    e.mouseDragged.size(),
                                   e.mousePressed.size(),  e.mouseReleased.size(), e.windowEntered.size(),
                                   e.fileDragEvent.size(), e.messageEvent.size()};
    };
    int othersKeys = 0;
    int other = e.keyPressed.addVoid([&](ofKeyEventArgs&) { othersKeys++; }, OF_EVENT_ORDER_BEFORE_APP);
    const std::vector<size_t> before = sizes();

    ScopedTempDir tmp("journal");
    const std::string journal = (tmp / "detach").string();
    for (int round = 0; round < 2; round++) {
        auto app = std::make_shared<JournalApp>(journal);
        ofTesting::attachApp(app);
        std::vector<size_t> attached = sizes();
        for (size_t i = 0; i < before.size(); i++) EXPECT_EQ(attached[i], before[i] + 1) << "event " << i;
        app.reset();
        ofTesting::detachApp();
        EXPECT_EQ(sizes(), before) << "round " << round;
    }
    ofNotifyKeyPressed('x');
    ofNotifyKeyReleased('x');
    EXPECT_EQ(othersKeys, 1);
    EXPECT_EQ(slurp(journal), "setup\nexit\ndestroyed\nsetup\nexit\ndestroyed\n");
    e.keyPressed.remove(other);
}

// Without a window (as in the controller harness), on a test clock: each
// frame begins with the identity matrix and the default style, the frame
// rate is that of the test's time steps, and no frame waits for the wall
// clock.
TEST(AppRunner, WithoutAWindowFramesBeginAfreshAndRunOnTheTestClock) {
    ofTesting::resetFrameState();
    class DrawApp : public ofBaseApp {
    public:
        std::vector<ofDrawRecord> first;
        std::shared_ptr<ofRecordingRenderer> rec;
        void draw() override {
            rec->clearRecords();
            ofRect(1, 2, 3, 4);
            first = rec->records();
            // Left for the next frame, which must not see it.
            ofTranslate(50, 60);
            ofNoFill();
            ofSetColor(1, 2, 3);
            ofPushMatrix();
        }
    };
    auto app = std::make_shared<DrawApp>();
    app->rec = ofRecordingRenderer::install();
    ofSetTestClock(10);
    ofTesting::attachApp(app);
    const auto wallStart = std::chrono::steady_clock::now();
    for (int i = 0; i < 60; i++) {
        ofAdvanceTestClock(1.0 / 30);
        ofTesting::runFrame();
        ASSERT_EQ(app->first.size(), 1u);
        EXPECT_EQ(app->first[0].x, 1) << "frame " << i;
        EXPECT_EQ(app->first[0].y, 2) << "frame " << i;
        EXPECT_TRUE(app->first[0].fill) << "frame " << i;
        EXPECT_EQ(app->first[0].color, ofColor(255)) << "frame " << i;
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    EXPECT_EQ(ofGetFrameNum(), 60u);
    EXPECT_NEAR(ofGetFrameRate(), 30, 0.01);
    // Paced to a 60 Hz display, the 60 frames would take a second.
    EXPECT_LT(wall, 0.5);
    ofTesting::detachApp();
    app.reset();
    ofTesting::resetFrameState();
}

// What one test leaves in the frame's process-wide state, the next test in
// the process must not see.
TEST(FrameState, OneResetStartsEveryConcernAsAFreshProcessDoes) {
    ofTesting::resetFrameState();  // whatever the tests before left
    ScopedTempDir tmp("journal");
    const std::string journal = (tmp / "reset").string();
    auto app = std::make_shared<JournalApp>(journal);
    ofTesting::attachApp(app);
    ofTesting::runFrame();
    ofTesting::runFrame();
    ofTesting::detachApp();
    app.reset();
    ofSetWindowSizeForTesting(320, 200);
    ofSetWindowTitle("left over");
    ofHideCursor();
    ofNotifyKeyPressed('a');
    ofNotifyMousePressed(5, 6, 0);
    auto old = ofRecordingRenderer::install();
    ofTranslate(10, 20);
    ofSetColor(1, 2, 3);
    ofNoFill();
    ofPushMatrix();
    ofPushStyle();
    ofBackground(9, 9, 9);
    ofSetTestClock(500);
    ofSetDataPathRoot("/tmp/elsewhere");
    ofSetLogLevel(OF_LOG_ERROR);
    ofVideoDevice fake;
    fake.deviceName = "Left-over camera";
    fake.hardwareName = ofVideoGrabber::fakeDeviceName;
    ofVideoGrabber::setDeviceListForTesting({fake});
    ASSERT_EQ(ofGetFrameNum(), 2u);

    ofTesting::resetFrameState();
    EXPECT_EQ(ofGetFrameNum(), 0u);
    EXPECT_EQ(ofGetFrameRate(), 0);
    EXPECT_EQ(ofGetWindowTitle(), "");
    EXPECT_FALSE(ofIsCursorHidden());
    EXPECT_EQ(ofGetWidth(), 1024);
    EXPECT_EQ(ofGetHeight(), 768);
    EXPECT_FALSE(ofGetKeyPressed(-1));
    EXPECT_FALSE(ofGetMousePressed(-1));
    EXPECT_EQ(ofGetMouseX(), 0);
    EXPECT_EQ(ofGetBackgroundColor(), ofColor(200, 200, 200, 255));
    EXPECT_FALSE(ofHasTestClock());
    EXPECT_LT(ofGetElapsedTimef(), 60.0f);  // restarted, not the test clock's 500
    EXPECT_NE(ofGetDataPathRoot(), "/tmp/elsewhere/");
    EXPECT_EQ(ofGetLogLevel(), OF_LOG_NOTICE);
    for (const ofVideoDevice& d : ofVideoGrabber().listDevices()) EXPECT_NE(d.deviceName, fake.deviceName);

    // Drawing: the left-over renderer is uninstalled, and a new one sees the
    // identity matrix, the default style and no stack to pop.
    auto rec = ofRecordingRenderer::install();
    old->clearRecords();
    ofPopMatrix();
    ofPopStyle();
    ofRect(1, 2, 3, 4);
    EXPECT_TRUE(old->records().empty());
    ASSERT_EQ(rec->records().size(), 1u);
    const ofDrawRecord& r = rec->records()[0];
    EXPECT_EQ(r.x, 1);
    EXPECT_EQ(r.y, 2);
    EXPECT_EQ(r.color, ofColor(255, 255, 255, 255));
    EXPECT_TRUE(r.fill);

    // The random source starts from one seed every time.
    float first = ofRandom(1000);
    ofTesting::resetFrameState();
    EXPECT_EQ(ofRandom(1000), first);
}
