#include "ofAppRunner.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <map>
#include <thread>
#include <vector>

#include "ofGraphics.h"
#include "ofLog.h"
#include "ofTime.h"

namespace {

// --- the runner's state -------------------------------------------------------
// The process's one runner: the window, the application attached to it and
// the loop. A test reset (ofTesting::resetRunnerState) starts the loop afresh
// and keeps an open window and an attached application, which end only
// through closeWindow and finish. Destroyed with the other statics, after
// the run has ended.
struct Runner {
    struct Display {
        GLFWwindow* window = nullptr;
        bool glfwReady = false;
        int width = 0, height = 0;
        int windowedX = 0, windowedY = 0, windowedW = 0, windowedH = 0;
        bool fullscreen = false;
        bool cursorHidden = false;
        bool verticalSync = false;
        double refreshPeriod = 1.0 / 60.0;
    } display;

    struct Attached {
        std::shared_ptr<ofBaseApp> app;
        std::vector<std::function<void()>> listenerRemovals;  // one per registered listener
    } attached;

    struct Loop {
        bool closeRequested = false;
        int testWidth = 1024, testHeight = 768;  // the size without a window
        std::string title;                       // as last asked for
        std::string shownTitle;                  // as last handed to the window
        bool titleShown = false;
        float titleShownAt = 0;
        long titleChanges = 0;
        uint64_t frameNum = 0;
        float frameRate = 0;
        double lastFrame = 0;  // frameClock() at the last frame
        std::chrono::steady_clock::time_point nextSwap{};
        std::map<int, int> pressedCodes;  // GLFW key -> code delivered at its press
    } loop;
};

Runner& runner() {
    static Runner r;
    return r;
}

// Kept apart from the runner: all a signal handler may write is a volatile
// sig_atomic_t of static storage.
volatile std::sig_atomic_t pendingSignalNumber = 0;

extern "C" void onTerminationSignal(int sig) {
    // Only note it: the loop ends the run on the main thread, between frames.
    if (pendingSignalNumber == 0) pendingSignalNumber = sig;
}

const char* signalName(int sig) {
    switch (sig) {
        case SIGHUP: return "hang-up";
        case SIGINT: return "interrupt";
        case SIGQUIT: return "quit";
        case SIGABRT: return "abort";
        case SIGTERM: return "terminate";
        default: return "signal";
    }
}

void installSignalHandlers() {
    struct sigaction sa;
    std::memset(&sa, 0, sizeof(sa));
    sa.sa_handler = onTerminationSignal;
    sa.sa_flags = SA_RESTART;
    sigemptyset(&sa.sa_mask);
    for (int sig : {SIGHUP, SIGINT, SIGQUIT, SIGABRT, SIGTERM}) sigaction(sig, &sa, nullptr);
}

int keyCodeFor(int key, int scancode, int mods) {
    switch (key) {
        case GLFW_KEY_ESCAPE: return OF_KEY_ESC;
        case GLFW_KEY_ENTER: case GLFW_KEY_KP_ENTER: return OF_KEY_RETURN;
        case GLFW_KEY_TAB: return OF_KEY_TAB;
        case GLFW_KEY_BACKSPACE: return OF_KEY_BACKSPACE;
        case GLFW_KEY_DELETE: return OF_KEY_DEL;
        case GLFW_KEY_SPACE: return ' ';
        case GLFW_KEY_LEFT: return OF_KEY_LEFT;
        case GLFW_KEY_RIGHT: return OF_KEY_RIGHT;
        case GLFW_KEY_UP: return OF_KEY_UP;
        case GLFW_KEY_DOWN: return OF_KEY_DOWN;
        case GLFW_KEY_PAGE_UP: return OF_KEY_PAGE_UP;
        case GLFW_KEY_PAGE_DOWN: return OF_KEY_PAGE_DOWN;
        case GLFW_KEY_HOME: return OF_KEY_HOME;
        case GLFW_KEY_END: return OF_KEY_END;
        case GLFW_KEY_INSERT: return OF_KEY_INSERT;
        case GLFW_KEY_LEFT_SHIFT: return OF_KEY_LEFT_SHIFT;
        case GLFW_KEY_RIGHT_SHIFT: return OF_KEY_RIGHT_SHIFT;
        case GLFW_KEY_LEFT_CONTROL: return OF_KEY_LEFT_CONTROL;
        case GLFW_KEY_RIGHT_CONTROL: return OF_KEY_RIGHT_CONTROL;
        case GLFW_KEY_LEFT_ALT: return OF_KEY_LEFT_ALT;
        case GLFW_KEY_RIGHT_ALT: return OF_KEY_RIGHT_ALT;
        case GLFW_KEY_LEFT_SUPER: return OF_KEY_LEFT_SUPER;
        case GLFW_KEY_RIGHT_SUPER: return OF_KEY_RIGHT_SUPER;
        default: break;
    }
    if (key >= GLFW_KEY_F1 && key <= GLFW_KEY_F12) return OF_KEY_F1 + (key - GLFW_KEY_F1);
    // Printable keys: the character the keyboard layout gives the key.
    const char* name = glfwGetKeyName(key, scancode);
    int c = 0;
    if (name && name[0] && !name[1]) c = (unsigned char)name[0];
    else if (key >= GLFW_KEY_A && key <= GLFW_KEY_Z) c = 'a' + (key - GLFW_KEY_A);
    else if (key >= GLFW_KEY_0 && key <= GLFW_KEY_9) c = '0' + (key - GLFW_KEY_0);
    if (c == 0) return 0;
    bool letter = (c >= 'a' && c <= 'z');
    // A letter typed with Control arrives as its control code (C as 3).
    if (letter && (mods & GLFW_MOD_CONTROL)) return c & 0x1f;
    if (letter && (mods & GLFW_MOD_SHIFT)) return c - 'a' + 'A';
    return c;
}

void onKey(GLFWwindow*, int key, int scancode, int action, int mods) {
    Runner& r = runner();
    if (action == GLFW_PRESS || action == GLFW_REPEAT) {
        int code = keyCodeFor(key, scancode, mods);
        if (code == 0) return;
        r.loop.pressedCodes[key] = code;
        ofNotifyKeyPressed(code);
        if (code == OF_KEY_ESC) r.loop.closeRequested = true;
    } else if (action == GLFW_RELEASE) {
        auto it = r.loop.pressedCodes.find(key);
        int code = it != r.loop.pressedCodes.end() ? it->second : keyCodeFor(key, scancode, mods);
        if (it != r.loop.pressedCodes.end()) r.loop.pressedCodes.erase(it);
        if (code != 0) ofNotifyKeyReleased(code);
    }
}

void onCursor(GLFWwindow*, double x, double y) {
    if (ofGetMousePressed(-1)) {
        int button = ofGetMousePressed(0) ? 0 : (ofGetMousePressed(2) ? 2 : 1);
        ofNotifyMouseDragged((float)x, (float)y, button);
    } else {
        ofNotifyMouseMoved((float)x, (float)y);
    }
}

void onButton(GLFWwindow* w, int button, int action, int) {
    double x = 0, y = 0;
    glfwGetCursorPos(w, &x, &y);
    int b = button == GLFW_MOUSE_BUTTON_LEFT ? 0 : (button == GLFW_MOUSE_BUTTON_RIGHT ? 2 : 1);
    if (action == GLFW_PRESS) ofNotifyMousePressed((float)x, (float)y, b);
    else if (action == GLFW_RELEASE) ofNotifyMouseReleased((float)x, (float)y, b);
}

void onResize(GLFWwindow*, int w, int h) {
    Runner& r = runner();
    r.display.width = w;
    r.display.height = h;
    ofResizeEventArgs a;
    a.width = w;
    a.height = h;
    ofEvents().windowResized.notify(a);
}

void onEnter(GLFWwindow*, int entered) {
    ofEntryEventArgs a;
    a.state = entered;
    ofEvents().windowEntered.notify(a);
}

void onGlfwError(int code, const char* text) { ofLogError("window") << "GLFW error " << code << ": " << text; }

// Each listener keeps its own removal, so unregistering needs to know
// nothing of which events there are.
template <class Args>
void listen(ofEvent<Args>& ev, std::function<void(Args&)> fn) {
    int id = ev.addVoid(std::move(fn), OF_EVENT_ORDER_APP);
    runner().attached.listenerRemovals.push_back([&ev, id] { ev.remove(id); });
}

void registerApp(const std::shared_ptr<ofBaseApp>& app) {
    ofBaseApp* a = app.get();
    ofCoreEvents& e = ofEvents();
    listen<ofEventArgs>(e.setup, [a](ofEventArgs& x) { a->setup(x); });
    listen<ofEventArgs>(e.update, [a](ofEventArgs& x) { a->update(x); });
    listen<ofEventArgs>(e.draw, [a](ofEventArgs& x) { a->draw(x); });
    listen<ofEventArgs>(e.exit, [a](ofEventArgs& x) { a->exit(x); });
    listen<ofResizeEventArgs>(e.windowResized, [a](ofResizeEventArgs& x) { a->windowResized(x); });
    listen<ofKeyEventArgs>(e.keyPressed, [a](ofKeyEventArgs& x) { a->keyPressed(x); });
    listen<ofKeyEventArgs>(e.keyReleased, [a](ofKeyEventArgs& x) { a->keyReleased(x); });
    listen<ofMouseEventArgs>(e.mouseMoved, [a](ofMouseEventArgs& x) { a->mouseMoved(x); });
    listen<ofMouseEventArgs>(e.mouseDragged, [a](ofMouseEventArgs& x) { a->mouseDragged(x); });
    listen<ofMouseEventArgs>(e.mousePressed, [a](ofMouseEventArgs& x) { a->mousePressed(x); });
    listen<ofMouseEventArgs>(e.mouseReleased, [a](ofMouseEventArgs& x) { a->mouseReleased(x); });
    listen<ofEntryEventArgs>(e.windowEntered, [a](ofEntryEventArgs& x) { a->windowEntry(x); });
    listen<ofDragInfo>(e.fileDragEvent, [a](ofDragInfo& x) { a->dragged(x); });
    listen<ofMessage>(e.messageEvent, [a](ofMessage& x) { a->messageReceived(x); });
}

void unregisterApp() {
    for (auto& remove : runner().attached.listenerRemovals) remove();
    runner().attached.listenerRemovals.clear();
}

void updateRefreshPeriod() {
    Runner& r = runner();
    GLFWmonitor* m = r.display.window ? glfwGetWindowMonitor(r.display.window) : nullptr;
    if (!m) m = glfwGetPrimaryMonitor();
    const GLFWvidmode* mode = m ? glfwGetVideoMode(m) : nullptr;
    int hz = mode && mode->refreshRate > 0 ? mode->refreshRate : 60;
    r.display.refreshPeriod = 1.0 / hz;
}

// Vertical sync paces the loop where the display gives it. Where it does not
// (a virtual display, some drivers), swaps would run as fast as the CPU
// allows, and every glide and zoom with them: hold each frame to the
// display's refresh period instead. On a test clock the test moves time
// itself, and a wait on the wall clock would only slow it.
void paceFrame() {
    if (ofHasTestClock()) return;
    Runner& r = runner();
    auto now = std::chrono::steady_clock::now();
    auto period = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(r.display.refreshPeriod));
    if (r.loop.nextSwap.time_since_epoch().count() == 0 || now > r.loop.nextSwap + period) r.loop.nextSwap = now;
    if (now < r.loop.nextSwap) std::this_thread::sleep_until(r.loop.nextSwap);
    r.loop.nextSwap += period;
}

// The frame rate is timed on the clock the frames run on: the steady clock,
// or a test's clock while one is set (so that a test's frames show the rate
// of its own time steps, the same on every machine).
double frameClock() {
    if (ofHasTestClock()) return ofGetElapsedTimef();
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void countFrame() {
    Runner& r = runner();
    const double now = frameClock();
    if (r.loop.frameNum > 0) {
        double dt = now - r.loop.lastFrame;
        if (dt > 0) {
            double rate = 1.0 / dt;
            r.loop.frameRate = r.loop.frameNum == 1 ? (float)rate : (float)(r.loop.frameRate * 0.9 + rate * 0.1);
        }
    }
    r.loop.lastFrame = now;
    r.loop.frameNum++;
}

void drawFrame() {
    Runner& r = runner();
    ofEventArgs args;
    if (r.display.window) {
        glfwMakeContextCurrent(r.display.window);
        int fw = 0, fh = 0;
        glfwGetFramebufferSize(r.display.window, &fw, &fh);
        ofGraphicsBeginFrame(fw > 0 ? fw : ofGetWidth(), fh > 0 ? fh : ofGetHeight());
        ofEvents().draw.notify(args);
        paceFrame();
        glfwSwapBuffers(r.display.window);
        glfwPollEvents();
        if (glfwWindowShouldClose(r.display.window)) r.loop.closeRequested = true;
    } else {
        // Without a window the frame begins as one with a window does: the
        // identity matrix and the default style, whatever the frame before
        // or the code between frames left.
        ofGraphicsBeginFrame(ofGetWidth(), ofGetHeight());
        ofEvents().draw.notify(args);
        paceFrame();
    }
}

void closeWindow() {
    Runner& r = runner();
    if (r.display.window) {
        ofGraphicsContextDestroyed();
        glfwDestroyWindow(r.display.window);
        r.display.window = nullptr;
    }
}

void finish(bool terminate) {
    Runner& r = runner();
    ofEventArgs args;
    ofEvents().exit.notify(args);
    unregisterApp();
    r.attached.app.reset();
    if (terminate && r.display.glfwReady) {
        glfwTerminate();
        r.display.glfwReady = false;
    }
}

// Setting the title is a round trip to the window system, and callers may
// ask every frame (the frame rate): the window gets a changed text at most
// once a second, the latest asked for.
void applyWindowTitle() {
    Runner& r = runner();
    if (!r.display.window || (r.loop.titleShown && r.loop.title == r.loop.shownTitle)) return;
    const float now = ofGetElapsedTimef();
    // A clock set back (a test clock) counts as a second gone by.
    if (r.loop.titleShown && now - r.loop.titleShownAt < 1.0f && now >= r.loop.titleShownAt) return;
    glfwSetWindowTitle(r.display.window, r.loop.title.c_str());
    r.loop.shownTitle = r.loop.title;
    r.loop.titleShown = true;
    r.loop.titleShownAt = now;
    r.loop.titleChanges++;
}

}  // namespace

void ofSetupOpenGL(int width, int height, int screenMode) {
    Runner& r = runner();
    installSignalHandlers();
    ofGetElapsedTimef();  // starts the clock
    r.display.width = width;
    r.display.height = height;
    glfwSetErrorCallback(onGlfwError);
    if (!glfwInit()) {
        ofLogError("window") << "cannot open a window (no display?); running without one";
        return;
    }
    r.display.glfwReady = true;
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 2);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 1);
    glfwWindowHint(GLFW_DOUBLEBUFFER, GLFW_TRUE);
    // 2D in painter's order: no depth test, no stencil, so no such buffers
    // to allocate, clear and carry through every frame.
    glfwWindowHint(GLFW_DEPTH_BITS, 0);
    glfwWindowHint(GLFW_STENCIL_BITS, 0);
    // A full-screen window that loses the focus must stay on the screen.
    glfwWindowHint(GLFW_AUTO_ICONIFY, GLFW_FALSE);
    r.display.window = glfwCreateWindow(width, height, "", nullptr, nullptr);
    if (!r.display.window) {
        ofLogError("window") << "cannot create a " << width << " x " << height << " window with an OpenGL context";
        return;
    }
    r.loop.titleShown = false;
    glfwMakeContextCurrent(r.display.window);
    glewExperimental = GL_TRUE;
    GLenum err = glewInit();
    if (err != GLEW_OK) ofLogError("window") << "GLEW: " << (const char*)glewGetErrorString(err);
    glfwSetKeyCallback(r.display.window, onKey);
    glfwSetCursorPosCallback(r.display.window, onCursor);
    glfwSetMouseButtonCallback(r.display.window, onButton);
    glfwSetWindowSizeCallback(r.display.window, onResize);
    glfwSetCursorEnterCallback(r.display.window, onEnter);
    glfwGetWindowSize(r.display.window, &r.display.width, &r.display.height);
    ofGraphicsContextCreated();
    updateRefreshPeriod();
    if (screenMode == OF_FULLSCREEN) ofSetFullscreen(true);
}

int ofRunApp(ofBaseApp* app) { return ofRunApp(std::shared_ptr<ofBaseApp>(app)); }

int ofRunApp(std::shared_ptr<ofBaseApp> app) {
    Runner& r = runner();
    installSignalHandlers();
    try {
        ofTesting::attachApp(std::move(app));
    } catch (const std::exception& e) {
        // Start-up cannot go on (a missing training folder or model file, a
        // failed training): say why and stop with a failure status.
        std::fflush(stdout);
        std::fprintf(stderr, "start-up failed: %s\n", e.what());
        std::fflush(stderr);
        closeWindow();
        unregisterApp();
        r.attached.app.reset();
        std::exit(1);
    }
    while (!r.loop.closeRequested && pendingSignalNumber == 0) ofTesting::runFrame();
    if (pendingSignalNumber != 0)
        ofLogVerbose("window") << "received " << signalName(pendingSignalNumber) << " signal; exiting";
    closeWindow();
    finish(true);
    return 0;
}

void ofExit(int) { runner().loop.closeRequested = true; }

void ofSetVerticalSync(bool on) {
    Runner& r = runner();
    r.display.verticalSync = on;
    if (r.display.window) glfwSwapInterval(on ? 1 : 0);
}

void ofSetWindowPosition(int x, int y) {
    Runner& r = runner();
    if (r.display.window) glfwSetWindowPos(r.display.window, x, y);
}

int ofGetWindowPositionX() {
    int x = 0, y = 0;
    if (runner().display.window) glfwGetWindowPos(runner().display.window, &x, &y);
    return x;
}

int ofGetWindowPositionY() {
    int x = 0, y = 0;
    if (runner().display.window) glfwGetWindowPos(runner().display.window, &x, &y);
    return y;
}

void ofSetFullscreen(bool on) {
    Runner& r = runner();
    if (!r.display.window || on == r.display.fullscreen) return;
    if (on) {
        glfwGetWindowPos(r.display.window, &r.display.windowedX, &r.display.windowedY);
        glfwGetWindowSize(r.display.window, &r.display.windowedW, &r.display.windowedH);
        int count = 0;
        GLFWmonitor** monitors = glfwGetMonitors(&count);
        if (count == 0) return;
        GLFWmonitor* chosen = monitors[0];
        for (int i = 0; i < count; i++) {
            int mx = 0, my = 0;
            glfwGetMonitorPos(monitors[i], &mx, &my);
            const GLFWvidmode* m = glfwGetVideoMode(monitors[i]);
            if (!m) continue;
            if (r.display.windowedX > mx && r.display.windowedX < mx + m->width && r.display.windowedY > my && r.display.windowedY < my + m->height) {
                chosen = monitors[i];
                break;
            }
        }
        const GLFWvidmode* mode = glfwGetVideoMode(chosen);
        glfwSetWindowMonitor(r.display.window, chosen, 0, 0, mode->width, mode->height, mode->refreshRate);
        r.display.width = mode->width;
        r.display.height = mode->height;
    } else {
        glfwSetWindowMonitor(r.display.window, nullptr, r.display.windowedX, r.display.windowedY, r.display.windowedW, r.display.windowedH, 0);
        r.display.width = r.display.windowedW;
        r.display.height = r.display.windowedH;
    }
    r.display.fullscreen = on;
    // The swap interval belongs to the context; keep it across the switch.
    glfwSwapInterval(r.display.verticalSync ? 1 : 0);
    updateRefreshPeriod();
}

void ofToggleFullscreen() { ofSetFullscreen(!runner().display.fullscreen); }
bool ofIsFullscreen() { return runner().display.fullscreen; }

void ofHideCursor() {
    Runner& r = runner();
    r.display.cursorHidden = true;
    if (r.display.window) glfwSetInputMode(r.display.window, GLFW_CURSOR, GLFW_CURSOR_HIDDEN);
}

void ofShowCursor() {
    Runner& r = runner();
    r.display.cursorHidden = false;
    if (r.display.window) glfwSetInputMode(r.display.window, GLFW_CURSOR, GLFW_CURSOR_NORMAL);
}

bool ofIsCursorHidden() { return runner().display.cursorHidden; }

void ofSetWindowTitle(const std::string& title) {
    runner().loop.title = title;
    applyWindowTitle();
}

std::string ofGetWindowTitle() { return runner().loop.title; }

int ofGetWidth() { return runner().display.window ? runner().display.width : runner().loop.testWidth; }
int ofGetHeight() { return runner().display.window ? runner().display.height : runner().loop.testHeight; }

int ofGetScreenWidth() {
    GLFWmonitor* m = runner().display.glfwReady ? glfwGetPrimaryMonitor() : nullptr;
    const GLFWvidmode* mode = m ? glfwGetVideoMode(m) : nullptr;
    return mode ? mode->width : ofGetWidth();
}

int ofGetScreenHeight() {
    GLFWmonitor* m = runner().display.glfwReady ? glfwGetPrimaryMonitor() : nullptr;
    const GLFWvidmode* mode = m ? glfwGetVideoMode(m) : nullptr;
    return mode ? mode->height : ofGetHeight();
}

float ofGetFrameRate() { return runner().loop.frameRate; }
uint64_t ofGetFrameNum() { return runner().loop.frameNum; }

void ofSetWindowSizeForTesting(int width, int height) {
    runner().loop.testWidth = width;
    runner().loop.testHeight = height;
}

namespace ofTesting {

void attachApp(std::shared_ptr<ofBaseApp> app) {
    Runner& r = runner();
    r.attached.app = std::move(app);
    r.loop.closeRequested = false;
    registerApp(r.attached.app);
    ofEventArgs args;
    ofEvents().setup.notify(args);
}

void runFrame() {
    ofEventArgs args;
    ofEvents().update.notify(args);
    // A title held back by the once-a-second rule shows once its second is up.
    applyWindowTitle();
    drawFrame();
    countFrame();
}

void detachApp() { finish(false); }

int pendingSignal() { return pendingSignalNumber; }

void resetRunnerState() {
    Runner& r = runner();
    r.loop = Runner::Loop();
    if (!r.display.window) {
        bool glfwReady = r.display.glfwReady;
        r.display = Runner::Display();
        r.display.glfwReady = glfwReady;
    }
    pendingSignalNumber = 0;
}

std::string shownWindowTitle() { return runner().loop.shownTitle; }
long windowTitleChanges() { return runner().loop.titleChanges; }

}  // namespace ofTesting
