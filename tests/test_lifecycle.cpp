// The built programs through their real entry point, each on a display of
// its own and the controller tests' small data folder: how a start-up
// failure ends, which way of ending saves the settings, and QMR_21 once from
// start to end.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>
#include <opencv2/videoio.hpp>

#include "controllerHarness.h"
#include "support/testFolders.h"

namespace fs = std::filesystem;

namespace {

std::string slurp(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A virtual display of its own, whose server ends with the test, even one
// that crashes.
class Display {
public:
    Display() {
        // A display number just given up by another test's server can lose
        // its socket to that server's late clean-up; such a display is never
        // reachable, so it is checked and, if need be, started anew.
        for (int attempt = 0; attempt < 8 && name_.empty(); attempt++) {
            start();
            if (name_.empty()) {
                stop();
                why_ += "server " + number_ + " did not come up: " + slurp(log_ / "xvfb.txt") + "\n";
                continue;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            if (::Display* d = XOpenDisplay(name_.c_str())) {
                XCloseDisplay(d);
            } else {
                stop();
                why_ += "display " + name_ + " could not be opened: " + slurp(log_ / "xvfb.txt") + "\n";
                name_.clear();
            }
        }
    }
    ~Display() { stop(); }
    const std::string& name() const { return name_; }
    // What the servers that did not come up said, for the failure message.
    const std::string& why() const { return why_; }

    // Runs an xdotool command on this display.
    void xdotool(const std::string& args) const {
        std::string cmd = "DISPLAY=" + name_ + " xdotool " + args + " >/dev/null 2>&1";
        EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    }
    // Asks every top-level window to close, as a window manager's close
    // button does (WM_DELETE_WINDOW).
    void closeWindows() const {
        ::Display* d = XOpenDisplay(name_.c_str());
        ASSERT_NE(d, nullptr);
        Window root = DefaultRootWindow(d), parent, *children = nullptr;
        unsigned int n = 0;
        XQueryTree(d, root, &root, &parent, &children, &n);
        Atom protocols = XInternAtom(d, "WM_PROTOCOLS", False), del = XInternAtom(d, "WM_DELETE_WINDOW", False);
        for (unsigned int i = 0; i < n; i++) {
            XEvent e{};
            e.xclient.type = ClientMessage;
            e.xclient.window = children[i];
            e.xclient.message_type = protocols;
            e.xclient.format = 32;
            e.xclient.data.l[0] = (long)del;
            e.xclient.data.l[1] = CurrentTime;
            XSendEvent(d, children[i], False, NoEventMask, &e);
        }
        if (children) XFree(children);
        XFlush(d);
        XCloseDisplay(d);
    }

    // Until the screen shows what the test looks for, or the time is up.
    bool waitForScreen(const std::function<bool(const cv::Mat&)>& shows, double seconds) const {
        ScopedTempDir tmp("screen");
        std::string png = (tmp / "screen.png").string();
        std::string cmd = "DISPLAY=" + name_ + " " + (fs::path(QMR_BIN_DIR) / "screenshot").string() + " " + png +
                          " >/dev/null 2>&1";
        auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        bool seen = false;
        while (!seen && std::chrono::steady_clock::now() < until) {
            if (std::system(cmd.c_str()) == 0) {
                cv::Mat shot = cv::imread(png);
                seen = !shot.empty() && shows(shot);
            }
            if (!seen) std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
        return seen;
    }

private:
    // Left to pick a number itself, Xvfb takes the lowest free one, which
    // the other tests' servers (and xvfb-run's) keep taking and giving up
    // while the run goes on; the race above then strikes at any time. So
    // each display takes a number drawn at random well above those. A
    // number that is taken (a live server, or a lock file left by a killed
    // one whose process number is now another process's) makes the server
    // exit, and the next attempt draws another.
    static std::string nextNumber() {
        static std::mt19937 draw(std::random_device{}());
        return ":" + std::to_string(std::uniform_int_distribution<int>(1000, 30999)(draw));
    }
    void start() {
        int fds[2];
        if (pipe(fds) != 0) return;
        number_ = nextNumber();
        const std::string log = (log_ / "xvfb.txt").string();
        pid_ = fork();
        if (pid_ == 0) {
            close(fds[0]);
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(out, 2);
            const std::string& number = number_;
            std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", number.c_str(), "-displayfd", fd.c_str(), "-screen", "0", "1920x1080x24",
                   "-nolisten", "tcp", (char*)nullptr);
            _exit(127);
        }
        close(fds[1]);
        char buf[16] = {};
        ssize_t n = read(fds[0], buf, sizeof buf - 1);
        close(fds[0]);
        if (n > 0) name_ = ":" + std::string(buf, buf + n - (buf[n - 1] == '\n'));
    }
    void stop() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
            pid_ = -1;
        }
    }

    ScopedTempDir log_{"xvfb"};
    pid_t pid_ = -1;
    std::string number_, name_, why_;
};

// The panels show: the main panel's corner is not the white background.
bool panelsShown(const cv::Mat& bgr) { return bgr.at<cv::Vec3b>(30, 15) != cv::Vec3b(255, 255, 255); }

// The red warning of a camera rotation changed between portrait and
// landscape, at the left of the screen's middle.
bool rotationWarningShown(const cv::Mat& bgr) {
    cv::Mat band = bgr(cv::Rect(40, 500, 600, 80)), red;
    cv::inRange(band, cv::Scalar(0, 0, 180), cv::Scalar(80, 80, 255), red);
    return cv::countNonZero(red) > 20;
}

// A run folder laid out as an installation: bin/ with the program beside
// data/.
class Installation {
public:
    Installation(const std::string& program, const ControllerHarness::Options& options, const std::string& tag)
        : tmp_("lifecycle_" + tag), root_(tmp_.path()) {
        fs::create_directories(root_ / "bin");
        ControllerHarness::writeDataFolder(root_ / "data", options);
        fs::copy_file(fs::path(QMR_BIN_DIR) / program, root_ / "bin" / program);
        program_ = program;
    }
    ~Installation() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    fs::path data() const { return root_ / "data"; }

    void start(const Display& display) {
        pid_ = fork();
        if (pid_ == 0) {
            setenv("DISPLAY", display.name().c_str(), 1);
            int out = open((root_ / "stdout.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            int err = open((root_ / "stderr.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(out, 1);
            dup2(err, 2);
            std::string exe = (root_ / "bin" / program_).string();
            execl(exe.c_str(), exe.c_str(), (char*)nullptr);
            _exit(127);
        }
    }
    std::string out() const { return slurp(root_ / "stdout.txt"); }
    std::string err() const { return slurp(root_ / "stderr.txt"); }

    // Until the program has printed the text, or ended, or the time is up.
    bool waitFor(const std::string& text, double seconds) {
        auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < until) {
            if (out().find(text) != std::string::npos) return true;
            if (ended()) return out().find(text) != std::string::npos;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return false;
    }
    // The exit status once the program has ended, or -1 after the time.
    int status(double seconds) {
        auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!ended() && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        return ended() ? status_ : -1;
    }
    void signal(int sig) { kill(pid_, sig); }
    std::set<std::string> settingsFiles() const {
        std::set<std::string> out;
        for (const auto& e : fs::directory_iterator(data()))
            if (e.path().filename().string().rfind("gui_", 0) == 0) out.insert(e.path().filename().string());
        return out;
    }

private:
    bool ended() {
        if (pid_ <= 0) return true;
        int st = 0;
        if (waitpid(pid_, &st, WNOHANG) == pid_) {
            status_ = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
            pid_ = -1;
        }
        return pid_ <= 0;
    }
    ScopedTempDir tmp_;  // removed after the program has been ended
    fs::path root_;
    std::string program_;
    pid_t pid_ = -1;
    int status_ = -1;
};

// What the start cannot do without ends it through the real entry point:
// its message on standard error, naming what is missing, status 1, and no
// settings file written.
TEST(Lifecycle, AStartThatCannotGoOnEndsWithItsMessageAndStatusOne) {
    struct Case {
        const char* name;
        bool model, portraits;
        std::vector<std::string> message;
    } cases[] = {
        {"nomodel", false, true, {"start-up failed: face model", "model_fisher_2319_Zentolab_rot+crop.yml"}},
        {"noportraits", true, false, {"start-up failed: portraits folder", "/data/portraits/ is missing"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Display display;
        ASSERT_FALSE(display.name().empty()) << display.why();
        ControllerHarness::Options o;
        o.model = c.model;
        o.portraits = c.portraits;
        Installation run("QMR_22", o, c.name);
        run.start(display);
        EXPECT_EQ(run.status(60), 1);
        for (const std::string& part : c.message)
            EXPECT_NE(run.err().find(part), std::string::npos) << part << "\n" << run.err();
        EXPECT_TRUE(run.settingsFiles().empty());
    }
}

// Escape, the window's close and a termination signal each end the run
// through exit, which saves the eight settings files only after the camera
// rotation was changed on the panel.
TEST(Lifecycle, EveryWayOfEndingSavesOnlyAfterTheRotationChanged) {
    enum Ending { escape, closeWindow, terminate };
    struct Case {
        Ending ending;
        bool rotate;
    } cases[] = {{escape, true}, {closeWindow, true}, {terminate, true},
                 {escape, false}, {closeWindow, false}, {terminate, false}};
    const char* names[] = {"escape", "close", "term"};
    std::vector<std::unique_ptr<Display>> displays;
    std::vector<std::unique_ptr<Installation>> runs;
    for (const Case& c : cases) {
        displays.push_back(std::make_unique<Display>());
        ASSERT_FALSE(displays.back()->name().empty()) << displays.back()->why();
        runs.push_back(std::make_unique<Installation>(
            "QMR_22", ControllerHarness::Options(),
            std::string(names[c.ending]) + (c.rotate ? "_rotated" : "_kept")));
        runs.back()->start(*displays.back());
    }
    for (auto& r : runs) ASSERT_TRUE(r->waitFor("load info text", 60)) << r->err();
    // The panels are drawn, and so hovered, once the 10 s intro is over.
    std::this_thread::sleep_for(std::chrono::milliseconds(11000));
    // The panels alone; once they show, the pointer over the tracking
    // panel's "rotate cam" and one step right (1 becomes 2, from portrait to
    // landscape, so the rotation warning shows); then the panels hidden.
    for (std::size_t i = 0; i < runs.size(); i++) {
        if (!cases[i].rotate) continue;
        displays[i]->xdotool("key g");
        ASSERT_TRUE(displays[i]->waitForScreen(panelsShown, 30)) << "no panels";
        displays[i]->xdotool("mousemove 300 104");
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        displays[i]->xdotool("key Right");
        ASSERT_TRUE(displays[i]->waitForScreen(rotationWarningShown, 30)) << "the rotation did not change";
        displays[i]->xdotool("key g");
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    for (std::size_t i = 0; i < runs.size(); i++) {
        EXPECT_TRUE(runs[i]->settingsFiles().empty()) << "written before the end";
        switch (cases[i].ending) {
            case escape: displays[i]->xdotool("key Escape"); break;
            case closeWindow: displays[i]->closeWindows(); break;
            case terminate: runs[i]->signal(SIGTERM); break;
        }
    }
    for (std::size_t i = 0; i < runs.size(); i++) {
        SCOPED_TRACE(std::string(names[cases[i].ending]) + (cases[i].rotate ? ", rotated" : ", kept"));
        EXPECT_EQ(runs[i]->status(30), 0) << runs[i]->err();
        EXPECT_EQ(runs[i]->settingsFiles().size(), cases[i].rotate ? 8u : 0u);
        if (cases[i].rotate)
            EXPECT_NE(slurp(runs[i]->data() / "gui_tracking.xml").find("<rotate_cam>2</rotate_cam>"),
                      std::string::npos);
    }
}

// QMR_21 with two recorded cameras: its own device lines, the later camera,
// no version line, and a clean end.
TEST(Lifecycle, QMR21StartsWithItsCameraChoiceAndEnds) {
    Display display;
    ASSERT_FALSE(display.name().empty()) << display.why();
    Installation run("QMR_21", ControllerHarness::Options(), "qmr21");
    fs::create_directories(run.data() / "camera");
    for (const char* name : {"a.avi", "b.avi"}) {
        cv::VideoWriter w((run.data() / "camera" / name).string(), cv::VideoWriter::fourcc('M', 'J', 'P', 'G'), 10,
                          cv::Size(640, 480));
        ASSERT_TRUE(w.isOpened());
        for (int i = 0; i < 5; i++) w.write(cv::Mat(480, 640, CV_8UC3, cv::Scalar(20 * i, 80, 120)));
    }
    run.start(display);
    ASSERT_TRUE(run.waitFor("load info text", 60)) << run.err();
    ASSERT_TRUE(run.waitFor("go to all the way zoomed in", 30));
    run.signal(SIGTERM);
    EXPECT_EQ(run.status(30), 0);
    std::string out = run.out();
    EXPECT_EQ(out.find("versionNum"), std::string::npos);
    EXPECT_NE(out.find("found more than one camera\n0: Recorded camera a.avifound a cemra that is not a FaceTime "
                       "camera; i.e. not a build in camera\n\n1: Recorded camera b.avifound a cemra"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("opened 1: Recorded camera b.avi at 640x480"), std::string::npos) << out;
}

}  // namespace
