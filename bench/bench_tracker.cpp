// The face tracker's cost per 640 x 480 frame while it holds a face (from
// its landmarks, and the costlier way by the detector near the face) and
// while it searches an empty room, its rate and lag on the worker thread,
// and a peer that runs dlib's HOG face detector and the same landmark model
// on every frame. Wall time is the Time column; the CPU column is the CPU
// time of the whole process (the tracker keeps OpenCV's loops in its own
// thread, so the two agree; CPU above wall would mean work spread over
// OpenCV's pool). At the end: CPU and wall per frame, the peer's cost over
// ours, and the two holding ways side by side over several faces and
// motions (CPU per held frame, found rate, false faces, landmark distance to
// the truth).
//   bench_tracker                      (needs Debian's libdlib-data and opencv-data;
//                                       libdlib19.1's example faces when installed)
//   bench_tracker --table-only [--face NAME]... [--faces-to DIR]
// QMR_BENCH_DUMP=DIR writes each face's still frame with its reference
// landmarks there; QMR_BENCH_TRACE=1 prints each frame of the table's runs
// (found, landmark distance and CPU of both ways).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <map>
#include <thread>

#include <dlib/image_processing.h>
#include <dlib/image_processing/frontal_face_detector.h>
#include <dlib/opencv/cv_image.h>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include "ofCvInThisThread.h"
#include "ofUtils.h"
#include "ofxFaceTracker.h"
#include "ofxFaceTrackerThreaded.h"
#include "landmarkCascade.h"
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

// One landmark pass (the whole cascade from a box on the face), by dlib's
// predictor and by the tracker's own cascade on the same model: on several
// faces and boxes, the astronaut at three sizes.
template <typename Place>
void landmarkPasses(benchmark::State& state, Place place) {
    cv::Mat bgr = cv::imread(std::string(QMR_FIXTURES) + "/astronaut.png"), grey;
    cv::cvtColor(bgr, grey, cv::COLOR_BGR2GRAY);
    std::vector<std::pair<cv::Mat, cv::Rect>> faces;
    for (float s : {0.8f, 1.0f, 1.4f}) {
        cv::Mat g;
        cv::resize(grey, g, cv::Size(), s, s, cv::INTER_AREA);
        faces.emplace_back(g, cv::Rect(cvRound(170 * s), cvRound(60 * s), cvRound(110 * s), cvRound(110 * s)));
    }
    std::size_t i = 0;
    for (auto _ : state) {
        const auto& f = faces[i++ % faces.size()];
        place(f.first, f.second);
    }
}
void BM_LandmarkPassByDlib(benchmark::State& state) {
    static dlib::shape_predictor predictor;
    if (predictor.num_parts() == 0) dlib::deserialize(kModel) >> predictor;
    landmarkPasses(state, [](const cv::Mat& g, const cv::Rect& b) {
        dlib::full_object_detection d = predictor(dlib::cv_image<unsigned char>(g),
                                                  dlib::rectangle(b.x, b.y, b.x + b.width - 1, b.y + b.height - 1));
        benchmark::DoNotOptimize(d);
    });
}
BENCHMARK(BM_LandmarkPassByDlib)->Unit(benchmark::kMillisecond)->MinTime(2.0)->MeasureProcessCPUTime()->UseRealTime();
void BM_LandmarkPassByOurCascade(benchmark::State& state) {
    static LandmarkCascade cascade;
    std::string why;
    if (cascade.empty() && !cascade.load(kModel, why)) {
        state.SkipWithError(why.c_str());
        return;
    }
    std::vector<cv::Point2f> points;
    landmarkPasses(state, [&](const cv::Mat& g, const cv::Rect& b) {
        cascade.place(g, b, points);
        benchmark::DoNotOptimize(points);
    });
}
BENCHMARK(BM_LandmarkPassByOurCascade)->Unit(benchmark::kMillisecond)->MinTime(2.0)->MeasureProcessCPUTime()->UseRealTime();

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

// ---------------------------------------------------------------------------
// The two holding ways over several faces and motions.
//
// The faces: the committed astronaut and the example photos that Debian's
// dlib package installs (libdlib19.1, read where they are installed; a
// missing one is skipped). In each photo the largest face dlib's detector
// finds is taken, scaled to a gallery-like size and cut out with a soft
// head-and-shoulders mask, then pasted onto a wall or a street scene with
// camera noise, frame by frame along each motion. The truth is where the
// landmarks of the still face (fitted to convergence) go under the same
// move, turn and scaling.

const char* kDlibFaces = "/usr/share/doc/libdlib19.1/examples/faces";

struct Face {
    std::string name;
    cv::Mat rgb;         // the person, face of a gallery size
    cv::Mat mask;        // CV_32F, 1 on the person
    cv::Point2f centre;  // the face's centre in rgb
};

// Where the face is in a frame: its centre, its scale and its tilt in
// degrees.
struct Pose {
    float x = 320, y = 230, scale = 1, degrees = 0;
};
const Pose kStill;

void render(const Face& f, const cv::Mat& scene, const Pose* p, cv::RNG& rng, cv::Mat& frame);
cv::Mat wallScene();

// The person around one of dlib's face boxes, scaled so that the box is
// `target` pixels, with a soft head-and-shoulders mask.
Face cutOut(const std::string& name, const cv::Mat& bgr, const cv::Rect2f& box, float target) {
    const float side = box.width;
    const cv::Point2f c(box.x + box.width * 0.5f, box.y + box.height * 0.5f);
    const float scale = target / side;
    // Head and shoulders: 2.6 face sides wide, from 1.3 above to 1.9 below.
    cv::Rect crop(cvRound(c.x - 1.3f * side), cvRound(c.y - 1.3f * side), cvRound(2.6f * side), cvRound(3.2f * side));
    cv::Mat padded;
    int pad = cvRound(3.5f * side);
    cv::copyMakeBorder(bgr, padded, pad, pad, pad, pad, cv::BORDER_REPLICATE);
    crop.x += pad;
    crop.y += pad;
    cv::Mat person, rgb;
    cv::resize(padded(crop), person, cv::Size(), scale, scale, scale < 1 ? cv::INTER_AREA : cv::INTER_CUBIC);
    cv::cvtColor(person, rgb, cv::COLOR_BGR2RGB);
    Face face;
    face.name = name;
    face.rgb = rgb;
    face.centre = cv::Point2f(1.3f * target, 1.3f * target);
    const float fs = target;
    cv::Mat mask(rgb.size(), CV_32F, cv::Scalar(0));
    cv::ellipse(mask, cv::Point(face.centre), cv::Size(cvRound(fs * 0.72f), cvRound(fs * 0.95f)), 0, 0, 360,
                cv::Scalar(1), -1);
    std::vector<cv::Point> body = {{cvRound(face.centre.x - fs * 0.45f), cvRound(face.centre.y + fs * 0.6f)},
                                   {cvRound(face.centre.x + fs * 0.45f), cvRound(face.centre.y + fs * 0.6f)},
                                   {cvRound(face.centre.x + fs * 1.3f), cvRound(face.centre.y + fs * 1.4f)},
                                   {cvRound(face.centre.x + fs * 1.3f), rgb.rows},
                                   {cvRound(face.centre.x - fs * 1.3f), rgb.rows},
                                   {cvRound(face.centre.x - fs * 1.3f), cvRound(face.centre.y + fs * 1.4f)}};
    cv::fillConvexPoly(mask, body, cv::Scalar(1));
    cv::GaussianBlur(mask, mask, cv::Size(0, 0), 5);
    face.mask = mask;
    return face;
}

// A usable viewer from a photo: of the faces dlib's detector sees (largest
// first) and of a few gallery sizes, the first that the tracker's search
// finds on at least 4 of 5 still frames on the wall.
bool pickViewer(const std::string& name, const cv::Mat& bgr, Face& face) {
    static dlib::frontal_face_detector detector = dlib::get_frontal_face_detector();
    cv::Mat grey;
    cv::cvtColor(bgr, grey, cv::COLOR_BGR2GRAY);
    // Small faces need the photo upsampled for dlib's 80-pixel window.
    double up = std::min(2.0, std::max(1.0, 1200.0 / std::max(grey.cols, grey.rows)));
    cv::Mat big;
    cv::resize(grey, big, cv::Size(), up, up, cv::INTER_LINEAR);
    dlib::cv_image<unsigned char> img(big);
    std::vector<dlib::rectangle> faces = detector(img);
    std::sort(faces.begin(), faces.end(), [](const dlib::rectangle& a, const dlib::rectangle& b) { return a.area() > b.area(); });
    static const cv::Mat wall = wallScene();
    ofxFaceTracker t;
    t.setup();
    defaults(t);
    for (const auto& f : faces) {
        cv::Rect2f box(f.left() / (float)up, f.top() / (float)up, f.width() / (float)up, f.height() / (float)up);
        for (float target : {130.f, 110.f, 160.f}) {
            Face candidate = cutOut(name, bgr, box, target);
            cv::RNG rng(2);
            cv::Mat frame;
            int seen = 0;
            for (int k = 0; k < 5; k++) {
                t.reset();
                render(candidate, wall, &kStill, rng, frame);
                seen += t.update(frame);
            }
            if (seen >= 4) {
                face = std::move(candidate);
                return true;
            }
        }
    }
    return false;
}

std::vector<Face> benchFaces(const std::vector<std::string>& only) {
    std::vector<Face> faces;
    std::vector<std::pair<std::string, std::string>> photos = {
        {"astronaut", std::string(QMR_FIXTURES) + "/astronaut.png"}};
    std::error_code ec;
    std::vector<fs::path> found;
    for (const auto& e : fs::directory_iterator(kDlibFaces, ec))
        if (e.path().extension() == ".jpg") found.push_back(e.path());
    std::sort(found.begin(), found.end());
    if (found.empty())
        std::cout << "(no dlib example faces in " << kDlibFaces << ": package libdlib19.1's documentation; the astronaut alone)"
                  << std::endl;
    for (const auto& p : found) photos.emplace_back(p.stem().string(), p.string());
    for (const auto& [name, file] : photos) {
        if (!only.empty() && std::find(only.begin(), only.end(), name) == only.end()) continue;
        cv::Mat bgr = cv::imread(file);
        Face f;
        if (bgr.empty() || !pickViewer(name, bgr, f)) {
            std::cout << "(" << name << ": no face in it that both dlib's detector and the tracker find, skipped)"
                      << std::endl;
            continue;
        }
        faces.push_back(std::move(f));
    }
    return faces;
}

// The scenes behind the viewer, 640 x 480 RGB as float.
cv::Mat wallScene() {
    cv::Mat s(480, 640, CV_32FC3);
    for (int y = 0; y < 480; y++)
        for (int x = 0; x < 640; x++) {
            float v = 195.f - 45.f * y / 480 + 6.f * std::sin(x * 0.021f) + 3.f * std::sin(y * 0.17f + x * 0.05f);
            s.at<cv::Vec3f>(y, x) = cv::Vec3f(v, v * 0.96f, v * 0.9f);
        }
    // A door frame, a picture and a light switch.
    cv::rectangle(s, cv::Rect(470, 60, 130, 420), cv::Scalar(120, 95, 70), 8);
    cv::rectangle(s, cv::Rect(60, 80, 120, 90), cv::Scalar(70, 90, 110), -1);
    cv::rectangle(s, cv::Rect(60, 80, 120, 90), cv::Scalar(40, 35, 30), 5);
    cv::rectangle(s, cv::Rect(430, 250, 14, 22), cv::Scalar(235, 235, 230), -1);
    return s;
}

cv::Mat streetScene() {
    cv::Mat s(480, 640, CV_32FC3);
    cv::RNG rng(7);
    for (int y = 0; y < 480; y++) {
        float sky = 170.f + 60.f * y / 480;
        for (int x = 0; x < 640; x++) s.at<cv::Vec3f>(y, x) = cv::Vec3f(sky * 0.8f, sky * 0.9f, sky);
    }
    // Houses with rows of windows, a pavement and a road.
    int x = 0;
    while (x < 640) {
        int w = rng.uniform(90, 180), top = rng.uniform(40, 160);
        cv::Scalar wall(rng.uniform(90, 200), rng.uniform(80, 180), rng.uniform(70, 160));
        cv::rectangle(s, cv::Rect(x, top, w, 380 - top), wall, -1);
        // Bands of glass (rows of square windows would look like eyes to a
        // face detector) and a shop sign.
        for (int wy = top + 20; wy < 330; wy += 55)
            cv::rectangle(s, cv::Rect(x + 10, wy, w - 20, 24), cv::Scalar(70, 90, 110), -1);
        cv::rectangle(s, cv::Rect(x + 15, 345, w / 2, 18), cv::Scalar(200, 60, 40), -1);
        x += w + rng.uniform(0, 20);
    }
    cv::rectangle(s, cv::Rect(0, 380, 640, 30), cv::Scalar(150, 150, 145), -1);
    cv::rectangle(s, cv::Rect(0, 410, 640, 70), cv::Scalar(70, 70, 75), -1);
    return s;
}

struct Motion {
    const char* name;
    std::vector<Pose> poses;
};

std::vector<Motion> motions() {
    const int n = 120;
    std::vector<Motion> all;
    auto add = [&](const char* name, auto pose) {
        Motion m{name, {}};
        for (int i = 0; i < n; i++) m.poses.push_back(pose(i));
        all.push_back(m);
    };
    add("still", [](int) { return Pose(); });
    add("drift", [](int i) {  // under a pixel a frame
        Pose p;
        p.x += 14.f * std::sin(i * 0.05f);
        p.y += 6.f * std::sin(i * 0.037f);
        return p;
    });
    add("walk 5px", [](int i) {  // 4 to 6 pixels a frame, to and fro
        Pose p;
        p.x = 200;
        for (int k = 0; k < i; k++) p.x += (k % 60 < 30 ? 1.f : -1.f) * (4.f + (float)(k % 3));
        p.y += 2.f * std::sin(i * 0.3f);
        return p;
    });
    {
        // Fast steps and jumps: 15 to 40 pixels a frame in changing directions.
        cv::RNG rng(3);
        Pose p;
        Motion m{"steps 15-40px", {}};
        for (int i = 0; i < n; i++) {
            float d = (float)rng.uniform(15.0, 40.0), a = (float)rng.uniform(0.0, 2 * CV_PI);
            p.x += d * std::cos(a);
            p.y += 0.5f * d * std::sin(a);
            if (p.x < 150 || p.x > 490) p.x = std::min(490.f, std::max(150.f, p.x - 2 * d * std::cos(a)));
            if (p.y < 170 || p.y > 290) p.y = std::min(290.f, std::max(170.f, p.y - d * std::sin(a)));
            m.poses.push_back(p);
        }
        all.push_back(m);
    }
    add("approach+retreat", [](int i) {  // 0.75 to 1.45 of the size and back
        Pose p;
        p.scale = 1.1f - 0.35f * std::cos(i * 2 * (float)CV_PI / 120);
        p.y = 230 + 20 * (p.scale - 1);
        return p;
    });
    add("tilt 10-20deg", [](int i) {  // tilted 10 to 20 degrees each way
        Pose p;
        float t = (float)(i % 60) / 60;
        p.degrees = (i < 60 ? 1 : -1) * (10.f + 10.f * std::sin(t * (float)CV_PI));
        p.x += 4.f * std::sin(i * 0.1f);
        return p;
    });
    add("out at an edge+back", [](int i) {  // leaves on the left, 8 px a frame, comes back
        Pose p;
        float t = (float)i;
        float out = t < 50 ? t : (t < 70 ? 50 : 120 - t);
        p.x = 320.f - 8.f * out;
        return p;
    });
    return all;
}

cv::Matx23f poseTransform(const Face& f, const Pose& p) {
    cv::Mat m = cv::getRotationMatrix2D(f.centre, p.degrees, p.scale);
    m.at<double>(0, 2) += p.x - f.centre.x;
    m.at<double>(1, 2) += p.y - f.centre.y;
    cv::Matx23f a;
    for (int r = 0; r < 2; r++)
        for (int c = 0; c < 3; c++) a(r, c) = (float)m.at<double>(r, c);
    return a;
}

void renderHere(const Face& f, const cv::Mat& scene, const Pose* p, cv::RNG& rng, cv::Mat& frame) {
    cv::Mat img = scene.clone();
    if (p) {
        cv::Matx23f a = poseTransform(f, *p);
        cv::Mat person, mask, personF;
        f.rgb.convertTo(personF, CV_32FC3);
        cv::warpAffine(personF, person, a, scene.size(), cv::INTER_LINEAR, cv::BORDER_CONSTANT);
        cv::warpAffine(f.mask, mask, a, scene.size(), cv::INTER_LINEAR, cv::BORDER_CONSTANT);
        cv::Mat m3;
        cv::merge(std::vector<cv::Mat>{mask, mask, mask}, m3);
        img = person.mul(m3) + img.mul(cv::Scalar(1, 1, 1) - m3);
    }
    cv::Mat noise(img.size(), CV_32FC3);
    rng.fill(noise, cv::RNG::NORMAL, 0, 4);
    img += noise;
    img.convertTo(frame, CV_8UC3);
}

// Made in this thread, so that the OpenCV pool's threads spinning after a
// parallel job do not add to the tracker's process CPU.
void render(const Face& f, const cv::Mat& scene, const Pose* p, cv::RNG& rng, cv::Mat& frame) {
    ofCvInThisThread([&] { renderHere(f, scene, p, rng, frame); });
}


double processCpuMs() {
    timespec ts;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec * 1e-6;
}

double percentile(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, (std::size_t)std::floor(q * (v.size() - 1) + 0.5))];
}

// The mean distance between two sets of the same landmarks, in pixels (0
// when either has none).
template <typename P, typename Q>
double meanDistance(const std::vector<P>& p, const std::vector<Q>& q) {
    const std::size_t n = std::min(p.size(), q.size());
    double d = 0;
    for (std::size_t k = 0; k < n; k++) d += std::hypot(p[k].x - q[k].x, p[k].y - q[k].y);
    return n ? d / n : 0;
}

struct Way {
    ofxFaceTracker tracker;
    bool wasFound = false;
    long visible = 0, found = 0, gone = 0, falseFaces = 0;
    std::vector<double> heldCpu, distance;
    ofxFaceTracker::HoldCounts counts0;
};

void holdingWaysTable(const std::vector<Face>& faces, const std::string& writeFaces) {
    if (!writeFaces.empty()) {
        fs::create_directories(writeFaces);
        for (const Face& f : faces) {
            cv::Mat bgr;
            cv::cvtColor(f.rgb, bgr, cv::COLOR_RGB2BGR);
            cv::imwrite((fs::path(writeFaces) / (f.name + ".png")).string(), bgr);
        }
        std::cout << "face cut-outs written to " << writeFaces << std::endl;
    }
    const cv::Mat scenes[] = {wallScene(), streetScene()};
    std::vector<Motion> ms = motions();
    {
        ofxFaceTracker t;
        t.setup();
        defaults(t);
        cv::RNG rng(5);
        cv::Mat frame;
        const char* names[] = {"wall", "street"};
        for (int k = 0; k < 2; k++) {
            int n = 0;
            for (int i = 0; i < 20; i++) {
                render(Face(), scenes[k], nullptr, rng, frame);
                n += t.update(frame);
            }
            std::printf("the %s alone: a face on %d of 20 frames\n", names[k], n);
        }
    }
    std::printf("\nThe two holding ways, frame by frame on the same frames (lm: from the landmarks, the default; det:\n"
                "setHoldByDetector(true)). CPU: process CPU per held frame (a frame that began with a face held by\n"
                "both ways), ms; ratio lm/det. found: of the frames with the whole face in the picture; false: faces on\n"
                "frames without one (of 10 empty frames after each motion, plus the frames it is out). dist: landmark\n"
                "distance to the truth, mean and 95th percentile, px; apart: mean distance between the two ways.\n"
                "unconf: held frames whose face was not confirmed where it was expected.\n\n");
    std::printf("%-22s %-19s %6s %6s %5s | %5s %5s | %5s %5s | %5s %5s %5s %5s | %5s | %6s %6s\n", "face", "motion",
                "lm ms", "det ms", "ratio", "fnd%", "fnd%", "false", "false", "lm", "p95", "det", "p95", "apart",
                "unconf", "unconf");
    std::printf("%-22s %-19s %6s %6s %5s | %5s %5s | %5s %5s | %5s %5s %5s %5s | %5s | %6s %6s\n", "", "", "", "", "",
                "lm", "det", "lm", "det", "dist", "lm", "dist", "det", "", "lm %", "det %");
    int rows = 0, overHalf = 0, overOne = 0, lessAccurate = 0, foundDiffers = 0, falseDiffers = 0;
    double worstRatio = 0;
    for (std::size_t fi = 0; fi < faces.size(); fi++) {
        const Face& face = faces[fi];
        const cv::Mat& scene = scenes[fi % 2];
        // The truth: the still face's landmarks, fitted from a search to convergence.
        std::vector<cv::Point2f> reference;
        {
            ofxFaceTracker t;
            t.setup();
            defaults(t);
            t.setIterations(30);
            t.setHoldByDetector(true);
            cv::RNG rng(1);
            cv::Mat frame;
            Pose still;
            render(face, scene, &still, rng, frame);
            if (!t.update(frame)) {
                std::printf("%-22s (not found by the tracker on a still frame: skipped)\n", face.name.c_str());
                continue;
            }
            cv::Matx23f a = poseTransform(face, still), inv;
            cv::invertAffineTransform(a, inv);
            if (getenv("QMR_BENCH_DUMP")) {
                cv::Mat d;
                cv::cvtColor(frame, d, cv::COLOR_RGB2BGR);
                for (const ofVec2f& q : t.getImagePoints()) cv::circle(d, cv::Point(q.x, q.y), 2, cv::Scalar(0, 0, 255), -1);
                cv::imwrite(std::string(getenv("QMR_BENCH_DUMP")) + "/" + face.name + "_still.png", d);
            }
            for (const ofVec2f& q : t.getImagePoints())
                reference.push_back(cv::Point2f(inv(0, 0) * q.x + inv(0, 1) * q.y + inv(0, 2),
                                                inv(1, 0) * q.x + inv(1, 1) * q.y + inv(1, 2)));
        }
        for (const Motion& m : ms) {
            Way ways[2];
            for (int w = 0; w < 2; w++) {
                ways[w].tracker.setup();
                defaults(ways[w].tracker);
                ways[w].tracker.setHoldByDetector(w == 1);
            }
            cv::RNG rng(11);
            cv::Mat frame;
            std::vector<double> apart;
            const std::size_t total = m.poses.size() + 10;
            for (std::size_t i = 0; i < total; i++) {
                const Pose* p = i < m.poses.size() ? &m.poses[i] : nullptr;
                std::vector<cv::Point2f> truth;
                bool visible = false, gone = true;
                if (p) {
                    cv::Matx23f a = poseTransform(face, *p);
                    cv::transform(reference, truth, a);
                    cv::Rect2f box = cv::boundingRect(truth);
                    cv::Rect2f pic(0, 0, 640, 480);
                    visible = (box & pic).area() >= box.area() * 0.999f;
                    gone = (box & pic).area() <= 0;
                    if (gone) p = nullptr;
                }
                render(face, scene, p, rng, frame);
                bool bothHeld = ways[0].wasFound && ways[1].wasFound;
                double cpu[2];
                for (int w = 0; w < 2; w++) {
                    Way& way = ways[w];
                    double c0 = processCpuMs();
                    bool f = way.tracker.update(frame);
                    cpu[w] = processCpuMs() - c0;
                    way.wasFound = f;
                    if (visible) {
                        way.visible++;
                        way.found += f;
                        if (f) {
                            way.distance.push_back(meanDistance(way.tracker.getImagePoints(), truth));
                        }
                    }
                    if (gone) {
                        way.gone++;
                        way.falseFaces += f;
                    }
                }
                if (bothHeld)
                    for (int w = 0; w < 2; w++) ways[w].heldCpu.push_back(cpu[w]);
                static const bool trace = getenv("QMR_BENCH_TRACE") != nullptr;
                if (trace) {
                    std::printf("  %s %s frame %zu%s:", face.name.c_str(), m.name, i, visible ? "" : gone ? " (gone)" : " (cut)");
                    for (int w = 0; w < 2; w++) {
                        std::printf("  %s %d %6.2f px %5.2f ms", w ? "det" : "lm", (int)ways[w].wasFound,
                                    meanDistance(ways[w].tracker.getImagePoints(), truth), cpu[w]);
                    }
                    std::printf("\n");
                }
                if (visible && ways[0].wasFound && ways[1].wasFound) {
                    apart.push_back(meanDistance(ways[0].tracker.getImagePoints(), ways[1].tracker.getImagePoints()));
                }
            }
            auto mean = [](const std::vector<double>& v) {
                double s = 0;
                for (double x : v) s += x;
                return v.empty() ? 0 : s / v.size();
            };
            double lm = mean(ways[0].heldCpu), det = mean(ways[1].heldCpu), ratio = det > 0 ? lm / det : 0;
            auto unconf = [](const Way& w) {
                ofxFaceTracker::HoldCounts c = w.tracker.getHoldCounts();
                return c.held ? 100.0 * c.unconfirmed / c.held : 0.0;
            };
            auto pct = [](long a, long b) { return b ? 100.0 * a / b : 0.0; };
            double p95lm = percentile(ways[0].distance, 0.95), p95det = percentile(ways[1].distance, 0.95);
            std::printf("%-22s %-19s %6.2f %6.2f %5.2f | %5.1f %5.1f | %2ld/%-2ld %2ld/%-2ld | %5.2f %5.2f %5.2f %5.2f | %5.2f | %6.1f %6.1f\n",
                        face.name.c_str(), m.name, lm, det, ratio, pct(ways[0].found, ways[0].visible),
                        pct(ways[1].found, ways[1].visible), ways[0].falseFaces, ways[0].gone, ways[1].falseFaces,
                        ways[1].gone, mean(ways[0].distance), p95lm, mean(ways[1].distance), p95det, mean(apart),
                        unconf(ways[0]), unconf(ways[1]));
            std::fflush(stdout);
            rows++;
            worstRatio = std::max(worstRatio, ratio);
            overHalf += ratio > 0.5;
            overOne += ratio > 1.0;
            lessAccurate += p95lm > p95det + 0.5;
            foundDiffers += ways[0].found != ways[1].found;
            falseDiffers += ways[0].falseFaces != ways[1].falseFaces;
        }
    }
    std::printf("\n%d faces x motions: worst CPU ratio %.2f; ratio above 0.5 in %d, above 1 in %d; landmarks' 95th "
                "percentile more than 0.5 px beyond the detector way's in %d; found count differs in %d, false faces "
                "differ in %d\n",
                rows, worstRatio, overHalf, overOne, lessAccurate, foundDiffers, falseDiffers);
}

}  // namespace

int main(int argc, char** argv) {
    // Own options, before Google Benchmark's: --table-only (the faces and
    // motions table alone), --face NAME (that face only; repeatable),
    // --faces-to DIR (also write each face cut-out, for recording a viewer
    // with demo_camera).
    bool tableOnly = false;
    std::string writeFaces;
    std::vector<std::string> onlyFaces;
    {
        int out = 1;
        for (int i = 1; i < argc; i++) {
            std::string a = argv[i];
            if (a == "--table-only")
                tableOnly = true;
            else if (a == "--faces-to" && i + 1 < argc)
                writeFaces = argv[++i];
            else if (a == "--face" && i + 1 < argc)
                onlyFaces.push_back(argv[++i]);
            else
                argv[out++] = argv[i];
        }
        argc = out;
    }
    if (!fs::exists(kModel)) {
        std::cerr << "bench_tracker: missing " << kModel << " (package libdlib-data)" << std::endl;
        return 1;
    }
    makeDataFolder();
    if (tableOnly) {
        holdingWaysTable(benchFaces(onlyFaces), writeFaces);
        return 0;
    }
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
    ratio("BM_LandmarkPassByDlib", "BM_LandmarkPassByOurCascade", "a landmark pass, dlib's predictor / our cascade");
    holdingWaysTable(benchFaces(onlyFaces), writeFaces);
    std::cout << "camera frame at 30 fps: 33.3 ms" << std::endl;
    benchmark::Shutdown();
    return 0;
}
