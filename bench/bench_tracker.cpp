// The face tracker's cost per 640 x 480 frame while it holds a face and while
// it searches an empty room, its rate and lag on the worker thread, and a
// baseline that runs dlib's HOG face detector and the same landmark model on
// every frame. Prints the baseline's cost over ours at the end.
//   bench_tracker            (needs Debian's libdlib-data and opencv-data)
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <map>
#include <thread>

#include <dlib/image_processing.h>
#include <dlib/image_processing/frontal_face_detector.h>
#include <dlib/opencv/cv_image.h>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include "ofUtils.h"
#include "ofxFaceTracker.h"
#include "ofxFaceTrackerThreaded.h"

namespace fs = std::filesystem;

namespace {

const char* kModel = "/usr/share/dlib/shape_predictor_68_face_landmarks.dat";

void makeDataFolder() {
    fs::path dir = fs::temp_directory_path() / ("qmr_bench_tracker_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "model");
    fs::create_symlink(kModel, dir / "model" / "face2.tracker");
    fs::copy_file(fs::path(QMR_FIXTURES) / "model" / "face.tri", dir / "model" / "face.tri");
    fs::copy_file(fs::path(QMR_FIXTURES) / "model" / "face.con", dir / "model" / "face.con");
    ofSetDataPathRoot(dir.string() + "/");
}

// A viewer standing in front of the camera, swaying a few pixels: the
// astronaut photo at 1.4x (a face of about 125 pixels) on a 640 x 480 frame.
std::vector<cv::Mat> viewerFrames() {
    cv::Mat bgr = cv::imread(std::string(QMR_FIXTURES) + "/astronaut.png"), rgb, scaled;
    cv::cvtColor(bgr, rgb, cv::COLOR_BGR2RGB);
    cv::resize(rgb, scaled, cv::Size(), 1.4, 1.4, cv::INTER_AREA);
    std::vector<cv::Mat> frames;
    for (int i = 0; i < 60; i++) {
        int x = -20 + (int)std::lround(8 * std::sin(i * 0.2)), y = -60 + (int)std::lround(4 * std::sin(i * 0.13));
        cv::Mat f(480, 640, CV_8UC3, cv::Scalar(150, 145, 140));
        cv::Rect dst = cv::Rect(x, y, scaled.cols, scaled.rows) & cv::Rect(0, 0, 640, 480);
        scaled(cv::Rect(dst.x - x, dst.y - y, dst.width, dst.height)).copyTo(f(dst));
        frames.push_back(f);
    }
    return frames;
}

// An empty room: a wall with a little sensor noise.
std::vector<cv::Mat> roomFrames() {
    std::vector<cv::Mat> frames;
    for (int i = 0; i < 10; i++) {
        cv::Mat f(480, 640, CV_8UC3, cv::Scalar(150, 145, 140)), n(480, 640, CV_8UC3);
        cv::randn(n, 0, 3);
        f += n;
        frames.push_back(f);
    }
    return frames;
}

void defaults(ofxFaceTracker& t) {
    t.setAttempts(1);
    t.setIterations(10);
    t.setTolerance(0.1f);
    t.setHaarMinSize(50);
}

void BM_TrackerHoldingAFace(benchmark::State& state) {
    ofxFaceTracker t;
    t.setup();
    defaults(t);
    auto frames = viewerFrames();
    std::size_t i = 0, found = 0, n = 0;
    for (auto _ : state) {
        found += t.update(frames[i++ % frames.size()]);
        n++;
    }
    state.counters["found%"] = 100.0 * found / std::max<std::size_t>(1, n);
}
BENCHMARK(BM_TrackerHoldingAFace)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_TrackerSearchingAnEmptyRoom(benchmark::State& state) {
    ofxFaceTracker t;
    t.setup();
    defaults(t);
    auto frames = roomFrames();
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(t.update(frames[i++ % frames.size()]));
}
BENCHMARK(BM_TrackerSearchingAnEmptyRoom)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The plain way: dlib's HOG detector over the whole frame, then the same
// landmark model, on every frame.
void BM_BaselineHogDetectAndFitEveryFrame(benchmark::State& state) {
    dlib::frontal_face_detector detector = dlib::get_frontal_face_detector();
    dlib::shape_predictor predictor;
    dlib::deserialize(kModel) >> predictor;
    auto frames = viewerFrames();
    std::size_t i = 0, found = 0, n = 0;
    cv::Mat grey;
    for (auto _ : state) {
        cv::cvtColor(frames[i++ % frames.size()], grey, cv::COLOR_RGB2GRAY);
        dlib::cv_image<unsigned char> img(grey);
        std::vector<dlib::rectangle> faces = detector(img);
        if (!faces.empty()) {
            dlib::full_object_detection s = predictor(img, faces[0]);
            benchmark::DoNotOptimize(s.part(0));
            found++;
        }
        n++;
    }
    state.counters["found%"] = 100.0 * found / std::max<std::size_t>(1, n);
}
BENCHMARK(BM_BaselineHogDetectAndFitEveryFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The worker as fast as it goes: frames handed over back to back; the
// counter is the worker's tracking cycles per second.
void BM_ThreadedWorkerRate(benchmark::State& state) {
    ofxFaceTrackerThreaded t;
    t.setup();
    defaults(t);
    t.startThread(true);
    auto frames = viewerFrames();
    std::size_t i = 0;
    long cycles0 = t.getCyclesDone();
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        t.update(frames[i++ % frames.size()]);
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.counters["worker_fps"] = (t.getCyclesDone() - cycles0) / secs;
    t.waitForThread(true, -1);
}
BENCHMARK(BM_ThreadedWorkerRate)->Unit(benchmark::kMicrosecond)->MinTime(2.0)->UseRealTime();

// From hand-over to the worker's finished result for that frame, with the
// camera's pace of 30 frames per second (the controller publishes it at its
// next hand-over, up to one camera frame later). Each iteration is one frame.
void BM_ThreadedHandOverToResult(benchmark::State& state) {
    ofxFaceTrackerThreaded t;
    t.setup();
    defaults(t);
    t.startThread(true);
    auto frames = viewerFrames();
    std::size_t i = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        t.update(frames[i++ % frames.size()]);
        long n = t.getFramesHandedOver();
        while (t.getLastTrackedFrame() < n) std::this_thread::sleep_for(std::chrono::microseconds(100));
        auto t1 = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        std::this_thread::sleep_until(t0 + std::chrono::microseconds(33333));
    }
    t.waitForThread(true, -1);
}
BENCHMARK(BM_ThreadedHandOverToResult)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(150);

class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> perIteration;  // seconds
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (r.iterations > 0) perIteration[r.benchmark_name()] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (!fs::exists(kModel)) {
        std::cerr << "bench_tracker: missing " << kModel << " (package libdlib-data)" << std::endl;
        return 1;
    }
    makeDataFolder();
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto& m = reporter.perIteration;
    auto base = m.find("BM_BaselineHogDetectAndFitEveryFrame/min_time:2.000");
    auto ours = m.find("BM_TrackerHoldingAFace/min_time:2.000");
    auto search = m.find("BM_TrackerSearchingAnEmptyRoom/min_time:2.000");
    if (base != m.end() && ours != m.end())
        std::cout << "baseline (HOG detect + fit every frame) / tracker holding a face: " << base->second / ours->second
                  << "x" << std::endl;
    if (base != m.end() && search != m.end())
        std::cout << "baseline / tracker searching an empty room: " << base->second / search->second << "x"
                  << std::endl;
    if (ours != m.end()) std::cout << "camera frame at 30 fps: 33.3 ms; tracker holding a face: " << ours->second
                                   << " ms" << std::endl;
    benchmark::Shutdown();
    return 0;
}
