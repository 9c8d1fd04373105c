// The face recognition model on the demo training folder: training time of
// Fisherfaces on its 2319 files, loading time of the stored model, and the
// time of one prediction. The demo folder is written into a temporary data
// folder first (the same generator as tools/demo_faces).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <unistd.h>

#include <opencv2/core.hpp>

#include "ofUtils.h"
#include "ofxFaceRecognizer.h"

int writeDemoFaces(const std::string& dataFolder);

namespace fs = std::filesystem;

namespace {

const char* const kFolder = "Zentolab_rot+crop";
const int kCount = 2319;

// Runs f with standard output sent away, so the progress lines do not bury
// the figures.
template <class F>
void quietly(F f) {
    std::cout.flush();
    std::fflush(stdout);
    int saved = dup(1);
    std::FILE* null = std::freopen("/dev/null", "w", stdout);
    (void)null;
    f();
    std::cout.flush();
    std::fflush(stdout);
    dup2(saved, 1);
    close(saved);
}

struct DemoData {
    fs::path root;
    DemoData() {
        root = fs::temp_directory_path() / ("qmr_bench_recognizer_" + std::to_string(getpid()));
        fs::remove_all(root);
        if (writeDemoFaces(root.string()) < kCount) std::abort();
        ofSetDataPathRoot(root.string());
    }
    ~DemoData() { fs::remove_all(root); }
};

DemoData& demo() {
    static DemoData data;
    return data;
}

void BM_TrainFisherDemoFolder(benchmark::State& state) {
    demo();
    for (auto _ : state) {
        ofxFaceRecognizer r;
        quietly([&] { r.setup(1, kCount, false, kFolder); });
    }
}
BENCHMARK(BM_TrainFisherDemoFolder)->Unit(benchmark::kSecond)->Iterations(1);

// setup with loadExisting: the folder's 2319 images and the model file.
void BM_SetupLoadingStoredModel(benchmark::State& state) {
    demo();
    for (auto _ : state) {
        ofxFaceRecognizer r;
        quietly([&] { r.setup(1, kCount, true, kFolder); });
    }
}
BENCHMARK(BM_SetupLoadingStoredModel)->Unit(benchmark::kMillisecond);

// The model file alone.
void BM_ReadModelFile(benchmark::State& state) {
    demo();
    std::string path = ofToDataPath(ofxFaceRecognizer::modelFileName("fisher", kCount, kFolder));
    for (auto _ : state) {
        auto model = cv::face::FisherFaceRecognizer::create(0, DBL_MAX);
        model->read(path);
        benchmark::DoNotOptimize(model->empty());
    }
}
BENCHMARK(BM_ReadModelFile)->Unit(benchmark::kMillisecond);

void BM_PredictOneFace(benchmark::State& state) {
    demo();
    ofxFaceRecognizer r;
    quietly([&] { r.setup(1, kCount, true, kFolder); });
    std::size_t i = 0;
    for (auto _ : state) {
        r.update(r.trainingMats[i]);
        benchmark::DoNotOptimize(r.getPrediction());
        i = (i + 97) % r.trainingMats.size();
    }
}
BENCHMARK(BM_PredictOneFace)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
