// The cost of one big-grid frame (80 portraits, 80 name pairs) and one
// small-grid frame with the OpenGL renderer, against a baseline measured in
// the same run that draws the same textures as bare quads at the same places.
// Needs a display (xvfb-run -a -s "-screen 0 1920x1080x24" grid_bench).
// QMR_BENCH_DATA=folder uses that data folder instead of generated portraits.
#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <unistd.h>

#include "imageGrid.h"
#include "oneImage.h"
#include "ofTexture.h"

namespace fs = std::filesystem;

namespace {

const int kW = 1920, kH = 1080;
GLFWwindow* window = nullptr;
imageGrid* grid = nullptr;
std::vector<std::unique_ptr<ofTexture>> bigTex, smallTex;

// Fills a data folder with 43 names and 43 portraits. The two-digit file numbers make alphabetical
// order equal numeric order, so p_07 lines up with the eighth name. The throwing form of copy_file
// is used, so a machine without the Liberation font stops here with an exception.
void makeData(const fs::path& dir) {
    fs::create_directories(dir / "portraits");
    fs::copy_file("/usr/share/fonts/truetype/liberation/LiberationSansNarrow-Regular.ttf",
                  dir / "HELVETICALTSTD-COND.OTF", fs::copy_options::overwrite_existing);
    std::ofstream names(dir / "names.txt");
    for (int i = 0; i < 43; ++i) {
        names << "Firstname" << i << ":Lastname" << i << "\n";
        ofImage img;
        img.allocate(467, 676, OF_IMAGE_COLOR);
        unsigned char* p = img.getPixels().getData();
        // The factor i + 1 gives each portrait its own byte pattern, so no two files hold the same
        // picture.
        for (size_t k = 0; k < img.getPixels().size(); ++k) p[k] = (unsigned char)(k * (i + 1) / 7);
        char file[64];
        std::snprintf(file, sizeof file, "portraits/p_%02d.png", i);
        img.save((dir / file).string());
    }
}

// Centres the whole grid in the window. Ten columns of 650 make 6500 and eight rows of 841 make
// 6728, whose halves are 3250 and 3364. At 0.16 that is 1040 x 1076.48 pixels, just inside the
// 1080 lines.
void overviewMatrix() {
    ofTranslate(kW / 2, kH / 2);
    ofScale(0.16f, 0.16f, 1);
    ofTranslate(-3250, -3364);
}

// The caller enables GL_TEXTURE_2D and sets the colour first; the quad takes both from the current
// GL state.
void bareQuad(const ofTexture& t, float x, float y, float w, float h) {
    glBindTexture(GL_TEXTURE_2D, t.getTextureId());
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0); glVertex2f(x, y);
    glTexCoord2f(1, 0); glVertex2f(x + w, y);
    glTexCoord2f(1, 1); glVertex2f(x + w, y + h);
    glTexCoord2f(0, 1); glVertex2f(x, y + h);
    glEnd();
}

// The same 80 cells as the big grid: the 43 main ones and the 37 border copies.
void bareBigGrid() {
    ofGraphicsBeginFrame(kW, kH);
    ofBackground(255);
    ofPushMatrix();
    overviewMatrix();
    // bareQuad makes raw GL calls, so the matrix is handed to GL here, while it is still on top of
    // the stack; after ofPopMatrix it could no longer be read.
    glLoadMatrixf(ofGetCurrentMatrix().data());
    ofPopMatrix();
    glColor4ub(255, 255, 255, 255);
    glEnable(GL_TEXTURE_2D);
    // Rows 1 to 5, columns 1 to 8 hold portraits 0 to 39, and row 6 adds 40 to 42 in columns 1 to
    // 3. The other 37 entries are repeats, among them 19 to 23, which fill up row 6.
    static const int table[8][10] = {
        {39, 32, 33, 34, 35, 36, 37, 38, 39, 32}, {7, 0, 1, 2, 3, 4, 5, 6, 7, 0},
        {15, 8, 9, 10, 11, 12, 13, 14, 15, 8},    {23, 16, 17, 18, 19, 20, 21, 22, 23, 16},
        {31, 24, 25, 26, 27, 28, 29, 30, 31, 24}, {39, 32, 33, 34, 35, 36, 37, 38, 39, 32},
        {10, 40, 41, 42, 19, 20, 21, 22, 23, 40}, {7, 0, 1, 2, 3, 4, 5, 6, 7, 0}};
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 10; ++c) {
            const ofTexture& t = *bigTex[table[r][c]];
            // The offsets centre a 467 x 676 portrait in its 650 x 841 cell: (650 - 467) / 2 =
            // 91.5 and (841 - 676) / 2 = 82.5. Row 1, column 2 thus starts at 1391.5, 923.5.
            bareQuad(t, c * 650 + 91.5f, r * 841 + 82.5f, (float)t.getWidth(), (float)t.getHeight());
        }
    glDisable(GL_TEXTURE_2D);
}

void bareSmallGrid() {
    ofGraphicsBeginFrame(kW, kH);
    ofBackground(255);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_TEXTURE_2D);
    for (int j = 0; j < 43; ++j) {
        glColor4ub(255, 255, 255, 100);
        const ofTexture& t = *smallTex[j];
        // Eight cells to a row: j = 42 lands in column 2 of row 5.
        bareQuad(t, (j % 8) * grid->smallCellWidth + grid->smallMarginWidth / 2,
                 (j / 8) * grid->smallCellHeight + grid->smallMarginHeight / 2, (float)t.getWidth(),
                 (float)t.getHeight());
    }
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
}

void BM_BigGridFrame(benchmark::State& state) {
    grid->setDrawExtra(true);
    for (auto _ : state) {
        ofGraphicsBeginFrame(kW, kH);
        ofBackground(255);
        ofPushMatrix();
        overviewMatrix();
        ofSetColor(255);
        grid->draw(0, 0);
        ofPopMatrix();
        // GL only queues the drawing; waiting for it here puts the rendering itself into the
        // measured time, not just the issuing of commands.
        glFinish();
    }
}

// Begins, clears and finishes its frame like the measured one, so the ratio compares whole frames.
void BM_BigGridBareQuads(benchmark::State& state) {
    for (auto _ : state) {
        bareBigGrid();
        glFinish();
    }
}

void BM_SmallGridFrame(benchmark::State& state) {
    for (auto _ : state) {
        ofGraphicsBeginFrame(kW, kH);
        ofBackground(255);
        grid->drawSmall(0, 0);
        glFinish();
    }
}

void BM_SmallGridBareQuads(benchmark::State& state) {
    for (auto _ : state) {
        bareSmallGrid();
        glFinish();
    }
}

// MinTime becomes part of the reported name, as "/min_time:2.000". Finalize looks the results up
// by that full name, so a new value here must be changed there too.
BENCHMARK(BM_BigGridBareQuads)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_BigGridFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_SmallGridBareQuads)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_SmallGridFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Prints each grid frame's time as a ratio of its bare-quad baseline.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) times_[r.benchmark_name()] = r.GetAdjustedRealTime();
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        auto ratio = [&](const char* a, const char* b) {
            // count comes before operator[], which would insert a missing name as 0. When a filter
            // leaves out either benchmark, its ratio line is simply not printed.
            if (times_.count(a) && times_.count(b) && times_[b] > 0)
                std::printf("%s / %s = %.2f\n", a, b, times_[a] / times_[b]);
        };
        ratio("BM_BigGridFrame/min_time:2.000", "BM_BigGridBareQuads/min_time:2.000");
        ratio("BM_SmallGridFrame/min_time:2.000", "BM_SmallGridBareQuads/min_time:2.000");
    }

private:
    std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
    if (!glfwInit()) {
        std::fprintf(stderr, "grid_bench: no display (run under xvfb-run)\n");
        return 1;
    }
    glfwSwapInterval(0);
    window = glfwCreateWindow(kW, kH, "grid bench", nullptr, nullptr);
    if (!window) {
        std::fprintf(stderr, "grid_bench: cannot open a %d x %d OpenGL window\n", kW, kH);
        return 1;
    }
    glfwMakeContextCurrent(window);
    // Has to be set before glewInit, which in turn needs a current context.
    glewExperimental = GL_TRUE;
    glewInit();
    ofGraphicsContextCreated();

    fs::path dir;
    if (const char* d = std::getenv("QMR_BENCH_DATA")) {
        dir = d;
    } else {
        // The process id keeps runs at the same time out of each other's folders.
        dir = fs::temp_directory_path() / ("qmr_grid_bench_" + std::to_string(::getpid()));
        makeData(dir);
    }
    ofSetDataPathRoot(dir.string() + "/");
    ofSetWindowSizeForTesting(kW, kH);
    grid = new imageGrid;
    // With failbit set, every << to cout does nothing. The clear after setup matters, since the
    // benchmark's console output goes through cout as well.
    std::cout.setstate(std::ios::failbit);  // the set-up's progress lines
    grid->setup(8, 6);
    std::cout.clear();
    grid->font_size = 50;
    grid->font_sizeSmall = 20;
    grid->update();
    grid->updateFBO();
    // The bare grids index 0 to 42, so fullImages and smallImages need at least 43 entries, also
    // with a folder from QMR_BENCH_DATA.
    for (int i = 0; i < 43; ++i) {
        bigTex.push_back(std::make_unique<ofTexture>());
        bigTex.back()->loadData(grid->fullImages[i].getPixels(), 1);
        smallTex.push_back(std::make_unique<ofTexture>());
        smallTex.back()->loadData(grid->smallImages[i].getPixels(), 1);
    }

    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    // These vectors are globals and would otherwise outlive main, deleting their textures after
    // the context is gone.
    bigTex.clear();
    smallTex.clear();
    delete grid;
    ofGraphicsContextDestroyed();
    glfwDestroyWindow(window);
    glfwTerminate();
    // Only the generated folder is removed; one named by QMR_BENCH_DATA belongs to the user and
    // stays.
    if (!std::getenv("QMR_BENCH_DATA")) fs::remove_all(dir);
    return 0;
}
