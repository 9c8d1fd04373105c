// The face tracker's cost per 640 x 480 frame while it holds a face (from
// its landmarks, and the costlier way by the detector near the face) and
// while it searches an empty room, its rate and lag on the worker thread,
// and a peer that runs dlib's HOG face detector and the same landmark model
// on every frame. Wall time is the Time column; the CPU column is the CPU
// time of the whole process (OpenCV's detector spreads over every core).
// At the end: CPU and wall per frame, the peer's cost over ours, and the
// two holding ways side by side on the same frames (found rate, false faces
// on empty frames, mean landmark distance).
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
#include "../tests/support/testFolders.h"

namespace fs = std::filesystem;

namespace {

const char* kModel = "/usr/share/dlib/shape_predictor_68_face_landmarks.dat";

void makeDataFolder() {
    static ScopedTempDir tmp("bench_tracker");  // removed when the bench ends
    const fs::path dir = tmp.path();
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

void holding(benchmark::State& state, bool byDetector) {
    ofxFaceTracker t;
    t.setup();
    defaults(t);
    t.setHoldByDetector(byDetector);
    auto frames = viewerFrames();
    std::size_t i = 0, found = 0, n = 0;
    for (auto _ : state) {
        found += t.update(frames[i++ % frames.size()]);
        n++;
    }
    state.counters["found%"] = 100.0 * found / std::max<std::size_t>(1, n);
}

void BM_TrackerHoldingAFace(benchmark::State& state) { holding(state, false); }
BENCHMARK(BM_TrackerHoldingAFace)->Unit(benchmark::kMillisecond)->MinTime(2.0)->MeasureProcessCPUTime()->UseRealTime();

void BM_TrackerHoldingByDetector(benchmark::State& state) { holding(state, true); }
BENCHMARK(BM_TrackerHoldingByDetector)->Unit(benchmark::kMillisecond)->MinTime(2.0)->MeasureProcessCPUTime()->UseRealTime();

void BM_TrackerSearchingAnEmptyRoom(benchmark::State& state) {
    ofxFaceTracker t;
    t.setup();
    defaults(t);
    auto frames = roomFrames();
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(t.update(frames[i++ % frames.size()]));
}
BENCHMARK(BM_TrackerSearchingAnEmptyRoom)->Unit(benchmark::kMillisecond)->MinTime(2.0)->MeasureProcessCPUTime()->UseRealTime();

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
BENCHMARK(BM_BaselineHogDetectAndFitEveryFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0)->MeasureProcessCPUTime()->UseRealTime();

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
    struct Times {
        double wall = 0, cpu = 0;  // milliseconds per iteration
    };
    std::map<std::string, Times> perIteration;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (r.iterations > 0 && (r.run_type != Run::RT_Aggregate || r.aggregate_name == "mean")) {
                std::string name = r.benchmark_name();
                name = name.substr(0, name.find('/'));
                perIteration[name] = {r.GetAdjustedRealTime(), r.GetAdjustedCPUTime()};
            }
        ConsoleReporter::ReportRuns(runs);
    }
};

// The two holding ways on the same frames: each tracker sees the viewer's
// frames three times over, then the empty room, then the viewer again.
void compareHoldingWays() {
    ofxFaceTracker fromLandmarks, byDetector;
    for (ofxFaceTracker* t : {&fromLandmarks, &byDetector}) {
        t->setup();
        defaults(*t);
    }
    byDetector.setHoldByDetector(true);
    auto viewer = viewerFrames();
    auto room = roomFrames();
    long faceFrames = 0, foundNew = 0, foundOld = 0, both = 0, emptyFrames = 0, falseNew = 0, falseOld = 0;
    double distance = 0, worst = 0;
    auto faces = [&](int rounds) {
        for (int k = 0; k < rounds; k++)
            for (const cv::Mat& f : viewer) {
                bool a = fromLandmarks.update(f), b = byDetector.update(f);
                faceFrames++;
                foundNew += a;
                foundOld += b;
                if (!a || !b) continue;
                both++;
                const auto& p = fromLandmarks.getImagePoints();
                const auto& q = byDetector.getImagePoints();
                double d = 0;
                for (std::size_t i = 0; i < p.size(); i++) d += std::hypot(p[i].x - q[i].x, p[i].y - q[i].y);
                d /= (double)p.size();
                distance += d;
                worst = std::max(worst, d);
            }
    };
    faces(3);
    for (int k = 0; k < 3; k++)
        for (const cv::Mat& f : room) {
            emptyFrames++;
            falseNew += fromLandmarks.update(f);
            falseOld += byDetector.update(f);
        }
    faces(1);
    std::cout << "holding from landmarks / by the detector, on the same frames:" << std::endl;
    std::cout << "  found on face frames: " << foundNew << " / " << foundOld << " of " << faceFrames << std::endl;
    std::cout << "  false faces on empty frames: " << falseNew << " / " << falseOld << " of " << emptyFrames << std::endl;
    std::cout << "  mean landmark distance between the two: " << (both ? distance / both : 0) << " px (worst frame "
              << worst << " px)" << std::endl;
}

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
    auto line = [&](const char* name, const char* what) {
        auto it = m.find(name);
        if (it == m.end()) return;
        std::cout << what << ": " << it->second.cpu << " ms CPU, " << it->second.wall << " ms wall per frame"
                  << std::endl;
    };
    line("BM_TrackerHoldingAFace", "holding from landmarks");
    line("BM_TrackerHoldingByDetector", "holding by the detector");
    line("BM_TrackerSearchingAnEmptyRoom", "searching an empty room");
    line("BM_BaselineHogDetectAndFitEveryFrame", "peer (HOG detect + fit every frame)");
    auto ratio = [&](const char* a, const char* b, const char* what) {
        auto x = m.find(a), y = m.find(b);
        if (x == m.end() || y == m.end()) return;
        std::cout << what << ": " << x->second.cpu / y->second.cpu << "x CPU, " << x->second.wall / y->second.wall
                  << "x wall" << std::endl;
    };
    ratio("BM_BaselineHogDetectAndFitEveryFrame", "BM_TrackerHoldingAFace", "peer / holding from landmarks");
    ratio("BM_TrackerHoldingByDetector", "BM_TrackerHoldingAFace", "holding by the detector / from landmarks");
    ratio("BM_BaselineHogDetectAndFitEveryFrame", "BM_TrackerSearchingAnEmptyRoom", "peer / searching");
    compareHoldingWays();
    std::cout << "camera frame at 30 fps: 33.3 ms" << std::endl;
    benchmark::Shutdown();
    return 0;
}
