// What one displayed frame and one camera frame cost in the frame layer,
// each next to the way it was done before, measured in the same run: the
// clear of a 1920 x 1080 window with and without a depth buffer, a camera
// frame's quarter turn, a camera image's texture update, the window title,
// and the copies a camera frame went through. The CPU column is the CPU time
// of the whole process (Mesa's software renderer draws on threads of its
// own). Needs a display: run it under scripts/with-display.
//   bench_frame
#include <benchmark/benchmark.h>

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include <cstring>
#include <iostream>
#include <map>

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include "ofAppRunner.h"
#include "ofGraphics.h"
#include "ofImage.h"
#include "ofPixels.h"
#include "ofTexture.h"
#include "ofxCv.h"

namespace {

GLFWwindow* withDepth = nullptr;  // a window as it used to be made: depth and stencil buffers
GLFWwindow* frameWindow = nullptr;  // the frame's own window

ofPixels cameraFrame() {
    ofPixels p;
    p.allocate(640, 480, 3);
    for (std::size_t i = 0; i < p.size(); i++) p.getData()[i] = (unsigned char)(i * 7 % 251);
    return p;
}

// --- 1. clearing ------------------------------------------------------------

void clearAndSwap(benchmark::State& state, GLFWwindow* w, GLbitfield bits) {
    glfwMakeContextCurrent(w);
    glfwSwapInterval(0);
    glViewport(0, 0, 1920, 1080);
    for (auto _ : state) {
        glClearColor(1, 1, 1, 1);
        glClear(bits);
        glfwSwapBuffers(w);
    }
    glfwMakeContextCurrent(frameWindow);
}
void BM_ClearColourAndDepthThenSwap(benchmark::State& s) {
    clearAndSwap(s, withDepth, GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}
void BM_ClearColourOnlyThenSwap(benchmark::State& s) { clearAndSwap(s, frameWindow, GL_COLOR_BUFFER_BIT); }
BENCHMARK(BM_ClearColourAndDepthThenSwap)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_ClearColourOnlyThenSwap)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// --- 2. quarter turn ----------------------------------------------------------

// The way a frame was turned before: a new zero-filled buffer every frame,
// filled pixel by pixel.
void rotateFresh(const ofPixels& src, ofPixels& dst) {
    const int w = src.getWidth(), h = src.getHeight(), ch = src.getNumChannels();
    ofPixels out;
    out.allocate(h, w, ch);
    const unsigned char* s = src.getData();
    unsigned char* d = out.getData();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            std::memcpy(d + ((std::size_t)x * h + (h - 1 - y)) * ch, s + ((std::size_t)y * w + x) * ch, ch);
    dst.swap(out);
}
void BM_TurnIntoAFreshBufferPixelByPixel(benchmark::State& state) {
    ofPixels src = cameraFrame(), dst;
    for (auto _ : state) {
        rotateFresh(src, dst);
        benchmark::DoNotOptimize(dst.getData());
    }
}
void BM_TurnIntoTheKeptBuffer(benchmark::State& state) {
    ofPixels src = cameraFrame(), dst;
    for (auto _ : state) {
        src.rotate90To(dst, 1);
        benchmark::DoNotOptimize(dst.getData());
    }
}
void BM_TurnWithCvRotate(benchmark::State& state) {
    ofPixels src = cameraFrame(), dst;
    dst.allocate(480, 640, 3);
    cv::Mat s = ofxCv::toCv(src), d = ofxCv::toCv(dst);
    for (auto _ : state) {
        cv::rotate(s, d, cv::ROTATE_90_CLOCKWISE);
        benchmark::DoNotOptimize(d.data);
    }
}
BENCHMARK(BM_TurnIntoAFreshBufferPixelByPixel)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_TurnIntoTheKeptBuffer)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_TurnWithCvRotate)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime()->UseRealTime();

// --- 3. textures --------------------------------------------------------------

// Before: every update made a new texture, defined and filled at the next
// draw, and the old one was deleted. A copy that holds on to the image's
// texture until the next frame makes the image do just that.
void BM_ImageUploadIntoANewTexture(benchmark::State& state) {
    ofImage img, previous;
    img.setFromPixels(cameraFrame());
    ofGraphicsBeginFrame(1920, 1080);
    ofSetColor(255);
    img.draw(0, 0, 1, 1);
    unsigned char v = 0;
    for (auto _ : state) {
        previous = img;
        img.getPixelsRef().getData()[0] = v++;
        img.update();
        img.draw(0, 0, 1, 1);
        glFinish();
    }
}
void BM_ImageUpdatedInPlace(benchmark::State& state) {
    ofImage img;
    img.setFromPixels(cameraFrame());
    ofGraphicsBeginFrame(1920, 1080);
    ofSetColor(255);
    img.draw(0, 0, 1, 1);
    unsigned char v = 0;
    for (auto _ : state) {
        img.getPixelsRef().getData()[0] = v++;
        img.update();
        img.draw(0, 0, 1, 1);  // the upload happens at the draw
        glFinish();
    }
}
BENCHMARK(BM_ImageUploadIntoANewTexture)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_ImageUpdatedInPlace)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime()->UseRealTime();

// --- 4. window title ----------------------------------------------------------

// The frame rate as the title, a new text every frame.
void BM_TitleSentEveryFrame(benchmark::State& state) {
    int i = 0;
    for (auto _ : state) {
        std::string t = std::to_string(59.9 + (i++ % 10) * 0.01);
        glfwSetWindowTitle(frameWindow, t.c_str());
        glfwPollEvents();
    }
}
void BM_TitleThroughTheFrame(benchmark::State& state) {
    int i = 0;
    for (auto _ : state) {
        std::string t = std::to_string(59.9 + (i++ % 10) * 0.01);
        ofSetWindowTitle(t);
        glfwPollEvents();
    }
}
BENCHMARK(BM_TitleSentEveryFrame)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_TitleThroughTheFrame)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime()->UseRealTime();

// --- 5. copies of a camera frame ---------------------------------------------

// The capture thread's part: a decoded BGR frame made RGB, into a temporary
// and then copied into the hand-over buffer, against straight into it.
void BM_CaptureConvertThenCopy(benchmark::State& state) {
    cv::Mat bgr(480, 640, CV_8UC3), rgb;
    cv::randu(bgr, 0, 255);
    ofPixels back;
    back.allocate(640, 480, 3);
    for (auto _ : state) {
        cv::cvtColor(bgr, rgb, cv::COLOR_BGR2RGB);
        cv::Mat out = ofxCv::toCv(back);
        rgb.copyTo(out);
        benchmark::DoNotOptimize(back.getData());
    }
}
void BM_CaptureConvertStraightIn(benchmark::State& state) {
    cv::Mat bgr(480, 640, CV_8UC3);
    cv::randu(bgr, 0, 255);
    ofPixels back;
    back.allocate(640, 480, 3);
    for (auto _ : state) {
        cv::Mat out = ofxCv::toCv(back);
        cv::cvtColor(bgr, out, cv::COLOR_BGR2RGB);
        benchmark::DoNotOptimize(back.getData());
    }
}
// The controller's part: the prepared frame copied into camImage, against
// camImage taking the prepared buffer.
void BM_PreparedFrameCopiedIntoCamImage(benchmark::State& state) {
    ofPixels rot = cameraFrame();
    ofImage cam;
    cam.allocate(640, 480, OF_IMAGE_COLOR);
    for (auto _ : state) {
        ofxCv::copy(ofxCv::toCv(rot), cam);
        benchmark::DoNotOptimize(cam.getPixelsRef().getData());
    }
}
void BM_PreparedFrameTakenByCamImage(benchmark::State& state) {
    ofPixels rot = cameraFrame();
    ofImage cam;
    cam.allocate(640, 480, OF_IMAGE_COLOR);
    for (auto _ : state) {
        cam.getPixelsRef().swap(rot);
        benchmark::DoNotOptimize(cam.getPixelsRef().getData());
    }
}
BENCHMARK(BM_CaptureConvertThenCopy)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_CaptureConvertStraightIn)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_PreparedFrameCopiedIntoCamImage)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_PreparedFrameTakenByCamImage)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime()->UseRealTime();

class RatioReporter : public benchmark::ConsoleReporter {
public:
    struct Times {
        double wall = 0, cpu = 0;
    };
    std::map<std::string, Times> t;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (r.iterations > 0 && (r.run_type != Run::RT_Aggregate || r.aggregate_name == "mean")) {
                std::string name = r.benchmark_name();
                t[name.substr(0, name.find('/'))] = {r.GetAdjustedRealTime(), r.GetAdjustedCPUTime()};
            }
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

int main(int argc, char** argv) {
    ofSetupOpenGL(1920, 1080, OF_WINDOW);
    if (!ofGraphicsHasContext()) {
        std::cerr << "bench_frame: no OpenGL window (run it under scripts/with-display)" << std::endl;
        return 1;
    }
    frameWindow = glfwGetCurrentContext();
    glfwWindowHint(GLFW_DEPTH_BITS, 24);
    glfwWindowHint(GLFW_STENCIL_BITS, 8);
    withDepth = glfwCreateWindow(1920, 1080, "with depth", nullptr, nullptr);
    glfwMakeContextCurrent(frameWindow);
    if (!withDepth) {
        std::cerr << "bench_frame: cannot open a window with a depth buffer" << std::endl;
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    RatioReporter rep;
    benchmark::RunSpecifiedBenchmarks(&rep);
    auto ratio = [&](const char* before, const char* now, const char* what) {
        auto a = rep.t.find(before), b = rep.t.find(now);
        if (a == rep.t.end() || b == rep.t.end()) return;
        std::cout << what << ": before / now " << a->second.cpu / b->second.cpu << "x CPU, "
                  << a->second.wall / b->second.wall << "x wall" << std::endl;
    };
    ratio("BM_ClearColourAndDepthThenSwap", "BM_ClearColourOnlyThenSwap", "clear of a 1920 x 1080 frame");
    ratio("BM_TurnIntoAFreshBufferPixelByPixel", "BM_TurnIntoTheKeptBuffer", "quarter turn of a camera frame");
    ratio("BM_TurnWithCvRotate", "BM_TurnIntoTheKeptBuffer", "  cv::rotate into a kept buffer / ours");
    ratio("BM_ImageUploadIntoANewTexture", "BM_ImageUpdatedInPlace", "camera image texture update");
    ratio("BM_TitleSentEveryFrame", "BM_TitleThroughTheFrame", "window title per frame");
    ratio("BM_CaptureConvertThenCopy", "BM_CaptureConvertStraightIn", "capture thread's conversion");
    ratio("BM_PreparedFrameCopiedIntoCamImage", "BM_PreparedFrameTakenByCamImage", "prepared frame into camImage");
    glfwDestroyWindow(withDepth);
    benchmark::Shutdown();
    return 0;
}
