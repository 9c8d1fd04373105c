// The face recognition model: label scheme, training folder listing, model
// file, progress lines, train / write / read / predict, start-up failures.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

#include <opencv2/core.hpp>
#include <opencv2/imgcodecs.hpp>

#include "ofRecordingRenderer.h"
#include "ofUtils.h"
#include "ofxFaceRecognizer.h"
#include "recognizer_faces.h"
#include "support/testFolders.h"

namespace fs = std::filesystem;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

namespace {

// ---------------------------------------------------------------------------
// Label scheme on file names alone.

struct SchemeCase {
    // Becomes the case's test name through the generator at the end of the table, so two cases
    // must still differ once everything but letters and digits is an underscore.
    const char* what;
    std::vector<std::string> names;
    // One label per file, in the order of names. The label lags by one file: file 0 gets 0, and
    // the number rises at the file after one that begins a new run of equal six-character
    // prefixes. In the worked example bbbbbb1 begins a run at index 3 but keeps label 1, and
    // bbbbbb2 at index 4 is the first with label 2.
    std::vector<int> labels;
    // Indexed by label: the position of the first file that carries it. {0, 1, 4, 6} means that
    // label 2 is shown by file 4, so this list is one longer than the highest label, except when
    // nothing was read.
    std::vector<int> personFiles;
    // Counts runs of equal prefixes, not labels and not distinct prefixes. When another person's
    // file splits one person's files, two prefixes make three runs and the count is 3.
    int persons;
};

class LabelScheme : public ::testing::TestWithParam<SchemeCase> {};

TEST_P(LabelScheme, LabelsPersonImagesAndPersonCount) {
    // The scheme is called without an object and works on the names alone, so no files exist for
    // these cases.
    const SchemeCase& c = GetParam();
    std::vector<int> labels, personFiles;
    int persons = ofxFaceRecognizer::labelScheme(c.names, labels, personFiles);
    EXPECT_THAT(labels, ElementsAreArray(c.labels));
    EXPECT_THAT(personFiles, ElementsAreArray(c.personFiles));
    EXPECT_EQ(persons, c.persons);
}

// Runs of three, two and two files. The second case of the table takes the first six, which drops
// the only file with label 3 while the person count stays 3.
const std::vector<std::string> kWorked = {"aaaaaa1.tiff", "aaaaaa2.tiff", "aaaaaa3.tiff", "bbbbbb1.tiff",
                                          "bbbbbb2.tiff", "cccccc1.tiff", "cccccc2.tiff"};

// The cases cover the edges of the lag. A last person with a single file has no file after it to
// raise the label, so cccccc1 shares label 2 with bbbbbb2 although three persons are counted.
// Prefixes are compared with case, and with the neighbouring file only, so a person who returns
// later in the list counts again.
INSTANTIATE_TEST_SUITE_P(
    Table, LabelScheme,
    ::testing::Values(
        SchemeCase{"worked example", kWorked, {0, 1, 1, 1, 2, 2, 3}, {0, 1, 4, 6}, 3},
        SchemeCase{"worked example, first six",
                   std::vector<std::string>(kWorked.begin(), kWorked.begin() + 6),
                   {0, 1, 1, 1, 2, 2},
                   {0, 1, 4},
                   3},
        SchemeCase{"every person one file",
                   {"aaaaaa.tiff", "bbbbbb.tiff", "cccccc.tiff", "dddddd.tiff"},
                   {0, 1, 2, 3},
                   {0, 1, 2, 3},
                   4},
        SchemeCase{"last person one file",
                   {"aaaaaa1.tiff", "aaaaaa2.tiff", "bbbbbb1.tiff", "bbbbbb2.tiff", "cccccc1.tiff"},
                   {0, 1, 1, 2, 2},
                   {0, 1, 3},
                   3},
        // "ab1.tiff" is its own prefix "ab1.ti"; "a.tiff" is shorter than six.
        SchemeCase{"short names", {"a.tiff", "ab1.tiff", "ab2.tiff", "abcdef_1.tiff", "abcdef_2.tiff"},
                   {0, 1, 2, 3, 4},
                   {0, 1, 2, 3, 4},
                   4},
        SchemeCase{"prefixes differ in case only", {"ABCDEF1.tiff", "abcdef1.tiff", "abcdef2.tiff"},
                   {0, 1, 2},
                   {0, 1, 2},
                   2},
        SchemeCase{"one person's files split by another's",
                   {"aaaaaa1.tiff", "aaaaaa2.tiff", "bbbbbb1.tiff", "aaaaaa3.tiff", "aaaaaa4.tiff"},
                   {0, 1, 1, 2, 3},
                   {0, 1, 3, 4},
                   3},
        SchemeCase{"nothing read", {}, {}, {}, 0}),
    [](const ::testing::TestParamInfo<SchemeCase>& info) {
        // Test names may hold only letters, digits and underscores, so "worked example, first six"
        // becomes worked_example__first_six. The cast keeps a negative char out of isalnum, where
        // it would be undefined.
        std::string n;
        for (const char* p = info.param.what; *p; ++p) n += std::isalnum((unsigned char)*p) ? *p : '_';
        return n;
    });

// ---------------------------------------------------------------------------
// Folders of small grey TIFFs in a data folder of their own.

class Recognizer : public ::testing::Test {
protected:
    // Parameterised suites and tests have a slash in their names, which would split the folder
    // name, so it is replaced before the folder is made. With the data path root set here, a
    // relative name such as "faces" resolves inside this test's own folder, and model files land
    // there too.
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "_" + info->name();
        for (char& ch : name) if (!std::isalnum((unsigned char)ch)) ch = '_';
        tmp = std::make_unique<ScopedTempDir>("recognizer_" + name);
        root = tmp->path();
        ofSetDataPathRoot(root.string());
    }
    // Letting go of the folder here ends it with the test. The data path root keeps naming it
    // until the next SetUp sets another.
    void TearDown() override { tmp.reset(); }

    // The tag marks one image: it is what tagOf reads back from the corner pixel, so a test can
    // tell which file ended up where. The default 16 x 20 gives the 320 pixels that a later error
    // message names.
    static cv::Mat face(int person, int shot, int tag, int w = 16, int h = 20) {
        return syntheticFace(person, shot, tag, w, h);
    }

    // A failed ASSERT leaves only this helper, not the test that called it; the test is marked
    // failed but goes on.
    void write(const std::string& folder, const std::string& name, const cv::Mat& m) {
        fs::create_directories(root / folder);
        ASSERT_TRUE(cv::imwrite((root / folder / name).string(), m)) << name;
    }

    // persons x shots files "pNNNNN_S.tiff"; returns the number written.
    int writePersons(const std::string& folder, int persons, int shots, int w = 16, int h = 20) {
        // Counts through all persons, so the tag equals the file's position in name order: with
        // two shots each, person 1's first file has tag 2.
        int tag = 0;
        for (int p = 0; p < persons; p++)
            for (int s = 0; s < shots; s++) {
                write(folder, syntheticFaceName(p, s), face(p, s, tag, w, h));
                tag++;
            }
        return tag;
    }

    // Relies on TIFF keeping pixels without loss; the tag would not survive a lossy format.
    static int tagOf(ofImage& image) { return image.getPixels().at(0, 0); }

    std::unique_ptr<ScopedTempDir> tmp;
    fs::path root;
};

// A final newline adds no empty entry, while an empty line in the middle is kept: "a\n\nb\n" gives
// "a", "" and "b". A last line without a newline still counts.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::string line;
    for (char ch : text) {
        if (ch == '\n') {
            out.push_back(line);
            line.clear();
        } else {
            line += ch;
        }
    }
    if (!line.empty()) out.push_back(line);
    return out;
}

// Both a bare object and one that has just been set up must answer 0 and 0.0, so training by
// itself makes no prediction. The same 0 is also a real label, that of the first file, and cannot
// be told from "nothing seen yet" by its value.
TEST_F(Recognizer, StartsAtZeroBeforeTheFirstUpdate) {
    ofxFaceRecognizer fresh;
    EXPECT_EQ(fresh.getPrediction(), 0);
    EXPECT_EQ(fresh.getConfidence(), 0.0);
    EXPECT_EQ(fresh.getMethodName(), "");
    EXPECT_EQ(fresh.getUniquePersonCount(), 0);

    writePersons("faces", 2, 3);
    ofxFaceRecognizer trained;
    // The progress lines go to standard output. Google Test allows one capture at a time, so each
    // capture is ended before the next begins, also on the paths that end in an exception.
    testing::internal::CaptureStdout();
    trained.setup(2, 6, false, "faces");
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(trained.getPrediction(), 0);
    EXPECT_EQ(trained.getConfidence(), 0.0);
}

TEST_F(Recognizer, ReadsTheWorkedExampleFromFiles) {
    // The same names as in the label table, now as real files. The tag i is the position in name
    // order, whatever face the picture shows.
    const char* names[] = {"aaaaaa1.tiff", "aaaaaa2.tiff", "aaaaaa3.tiff", "bbbbbb1.tiff",
                           "bbbbbb2.tiff", "cccccc1.tiff", "cccccc2.tiff"};
    // Listed in name order whatever order they were written in.
    for (int i = 6; i >= 0; i--) write("faces", names[i], face(i / 3, i, i));

    ofxFaceRecognizer r;
    testing::internal::CaptureStdout();
    r.loadTrainingImages("faces", 7);
    std::string out = testing::internal::GetCapturedStdout();

    // The label rises at indices 1, 4 and 6, each the file after a person's first. The tags of the
    // person images are those positions plus 0, which shows that the pictures follow the label
    // scheme and not the persons' first files.
    EXPECT_THAT(r.labels, ElementsAreArray({0, 1, 1, 1, 2, 2, 3}));
    EXPECT_EQ(r.getUniquePersonCount(), 3);
    ASSERT_EQ(r.personImages.size(), 4u);
    std::vector<int> tags;
    for (auto& image : r.personImages) tags.push_back(tagOf(image));
    EXPECT_THAT(tags, ElementsAreArray({0, 1, 4, 6}));
    ASSERT_EQ(r.trainingImages.size(), 7u);
    ASSERT_EQ(r.trainingMats.size(), 7u);
    for (int i = 0; i < 7; i++) {
        // A matrix header does not own these pixels, so the images must outlive the matrices, and
        // moving or reallocating their pixels would leave the matrices pointing at freed memory.
        EXPECT_EQ(tagOf(r.trainingImages[i]), i);
        // The matrices are headers over the images' own pixels.
        EXPECT_EQ(r.trainingMats[i].data, r.trainingImages[i].getPixels().getData());
        // One channel of eight bits, so grey files stay grey when they are loaded.
        EXPECT_EQ(r.trainingMats[i].type(), CV_8UC1);
    }
    EXPECT_EQ(r.getImageWidth(), 16.0f);
    EXPECT_EQ(r.getImageHeight(), 20.0f);
    EXPECT_THAT(out, HasSubstr("found 3 different people\n"));
}

TEST_F(Recognizer, DrawsTheImageThatStandsForALabel) {
    const char* names[] = {"aaaaaa1.tiff", "aaaaaa2.tiff", "bbbbbb1.tiff", "bbbbbb2.tiff"};
    for (int i = 0; i < 4; i++) write("faces", names[i], face(i / 2, i, i));
    // These four files get labels 0, 1, 1 and 2, so label 1 stands for file 1 and label 2 for file
    // 3. That is why aaaaaa2 and bbbbbb2 are expected below, not the files ending in 1.
    ofxFaceRecognizer r;
    testing::internal::CaptureStdout();
    r.loadTrainingImages("faces", 4);
    testing::internal::GetCapturedStdout();

    // The recording renderer takes the draw calls in place of a window, so the test can compare
    // sources and positions. It is uninstalled before the first assertion, since a failed ASSERT
    // would leave the test with it still in place.
    auto rec = ofRecordingRenderer::install();
    r.drawImageOfPerson(2, 10, 20, 50, 60);
    // The vector form uses x and y; the depth of 99 plays no part in the recorded rectangle.
    r.drawImageOfPerson(1, ofVec3f(5, 6, 99), 30, 40);
    // Past the labels in use: nothing to draw, and nothing read past the list.
    r.drawImageOfPerson(3, 0, 0, 50, 50);
    r.drawImageOfPerson(-1, 0, 0, 50, 50);
    auto images = rec->ofKind(ofDrawRecord::Image);
    ofRecordingRenderer::uninstall();

    // Two records from four calls: the labels 3 and -1 left none.
    ASSERT_EQ(images.size(), 2u);
    EXPECT_THAT(images[0].source, HasSubstr("bbbbbb2.tiff"));
    EXPECT_EQ(images[0].x, 10);
    EXPECT_EQ(images[0].y, 20);
    EXPECT_EQ(images[0].w, 50);
    EXPECT_EQ(images[0].h, 60);
    EXPECT_THAT(images[1].source, HasSubstr("aaaaaa2.tiff"));
    EXPECT_EQ(images[1].x, 5);
    EXPECT_EQ(images[1].y, 6);
    EXPECT_EQ(images[1].w, 30);
    EXPECT_EQ(images[1].h, 40);
}

TEST_F(Recognizer, ListsOnlyTiffAndNoHiddenFiles) {
    // The extension is matched whatever its case, but as a whole: .TIFF is listed, .tif is not.
    // Were one of the other three files let in, the count of 2 below would be wrong.
    write("faces", "aaaaaa1.TIFF", face(0, 0, 1));
    write("faces", "aaaaaa2.tiff", face(0, 1, 2));
    write("faces", "aaaaaa3.tif", face(0, 2, 3));
    write("faces", ".aaaaaa4.tiff", face(0, 3, 4));
    write("faces", "aaaaaa5.png", face(0, 4, 5));

    ofxFaceRecognizer r;
    testing::internal::CaptureStdout();
    r.loadTrainingImages("faces", 2);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_THAT(out, HasSubstr("dir.numFiles() 2\n"));
    ASSERT_EQ(r.trainingImages.size(), 2u);
    EXPECT_EQ(tagOf(r.trainingImages[0]), 1);
    EXPECT_EQ(tagOf(r.trainingImages[1]), 2);
}

TEST_F(Recognizer, TrainingSizeIsTheFirstFilesSize) {
    write("faces", "aaaaaa1.tiff", face(0, 0, 0, 16, 20));
    // The second file is smaller in both directions, so a size taken from the last or the largest
    // file read could be told apart for the last one.
    write("faces", "aaaaaa2.tiff", face(0, 1, 1, 12, 10));
    ofxFaceRecognizer r;
    testing::internal::CaptureStdout();
    r.loadTrainingImages("faces", 2);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(r.getImageWidth(), 16.0f);
    EXPECT_EQ(r.getImageHeight(), 20.0f);
}

TEST(RecognizerFileName, NamesMethodCountAndFolder) {
    // The underscore and plus of a folder name go into the file name unchanged. Method, count and
    // folder together make the name, so models trained with another count do not overwrite each
    // other.
    EXPECT_EQ(ofxFaceRecognizer::modelFileName("fisher", 2319, "Zentolab_rot+crop"),
              "model_fisher_2319_Zentolab_rot+crop.yml");
    EXPECT_EQ(ofxFaceRecognizer::modelFileName("lbph", 4, "faces"), "model_lbph_4_faces.yml");
}

// Train, write, read back in a second object, predict: for every method.
class RecognizerMethods : public Recognizer, public ::testing::WithParamInterface<int> {};

TEST_P(RecognizerMethods, TrainWriteReadPredict) {
    // The parameter is the method's number: 0 eigen, 1 fisher, 2 lbph.
    const int method = GetParam();
    const std::string name[] = {"eigen", "fisher", "lbph"};
    // 4 x 4 files listed, 14 read: the file name carries 14.
    writePersons("faces", 4, 4);

    // Trains and writes the file that the second object reads, so this setup must come first.
    ofxFaceRecognizer trained;
    testing::internal::CaptureStdout();
    trained.setup(method, 14, false, "faces");
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(trained.getMethodName(), name[method]);
    fs::path file = root / ("model_" + name[method] + "_14_faces.yml");
    ASSERT_TRUE(fs::exists(file)) << file;

    // Even with an existing model the folder is read again, because the person count comes from
    // the files and not from the model. The 14 files reach into the fourth person's, hence 4.
    ofxFaceRecognizer loaded;
    testing::internal::CaptureStdout();
    loaded.setup(method, 14, true, "faces");
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(loaded.getUniquePersonCount(), 4);

    for (int i = 0; i < 14; i++) {
        // Copies only the header; the pixels stay in the trained object, which therefore has to
        // live through the loop.
        cv::Mat m = trained.trainingMats[i];
        trained.update(m);
        loaded.update(m);
        // A training image is its own nearest face.
        EXPECT_EQ(trained.getPrediction(), trained.labels[i]) << "file " << i;
        // The confidence is a distance, so 0 is a perfect match and larger is worse. The tolerance
        // leaves room for rounding in the projection and in the numbers written to the file.
        EXPECT_NEAR(trained.getConfidence(), 0.0, 1e-3) << "file " << i;
        EXPECT_EQ(loaded.getPrediction(), trained.getPrediction()) << "file " << i;
        EXPECT_NEAR(loaded.getConfidence(), trained.getConfidence(), 1e-3) << "file " << i;
    }
    // A new shot of person 2 is named with one of person 2's labels (2 or 3).
    cv::Mat unseen = face(2, 99, 0);
    // Person 2's files are at indices 8 to 11. The first still carries label 2 and the other three
    // label 3, so either answer names the right person.
    loaded.update(unseen);
    EXPECT_THAT(loaded.getPrediction(), ::testing::AnyOf(2, 3));
    EXPECT_GT(loaded.getConfidence(), 0.0);
}

std::string methodTestName(const ::testing::TestParamInfo<int>& info) {
    // Has to follow the order of the method numbers, since the parameter is used as the index.
    const char* n[] = {"eigen", "fisher", "lbph"};
    return n[info.param];
}

INSTANTIATE_TEST_SUITE_P(All, RecognizerMethods, ::testing::Values(0, 1, 2), methodTestName);

TEST_F(Recognizer, ProgressLinesOfTrainingAndLoading) {
    writePersons("faces", 3, 2);
    const std::string path = root.string() + "/";

    ofxFaceRecognizer trained;
    testing::internal::CaptureStdout();
    trained.setup(2, 6, false, "faces");
    std::string out = testing::internal::GetCapturedStdout();
    // The whole output is compared in order, so a line added, dropped or moved fails the test. The
    // paths start with the data folder, which shows that the relative folder name was resolved
    // against it.
    EXPECT_THAT(lines(out), ElementsAreArray({"imagePath " + path + "faces", std::string("dir.numFiles() 6"),
                                              std::string("image source faces"),
                                              std::string("found 3 different people"),
                                              std::string("start training new model. this might take a very long time"),
                                              "compiledDatabasePath " + path + "model_lbph_6_faces.yml",
                                              std::string("more so for fisher than eigen"),
                                              std::string("trained and saved .yml with 6 faces with model lbph")}));

    ofxFaceRecognizer loaded;
    testing::internal::CaptureStdout();
    loaded.setup(2, 6, true, "faces");
    out = testing::internal::GetCapturedStdout();
    // The first four lines are the same as in training, because the folder is listed and read
    // before the choice between training and loading.
    EXPECT_THAT(lines(out), ElementsAreArray({"imagePath " + path + "faces", std::string("dir.numFiles() 6"),
                                              std::string("image source faces"),
                                              std::string("found 3 different people"),
                                              std::string("model .yml supposedly existing"),
                                              std::string("loaded 6 faces with model lbph")}));
}

// One image is too few for the installation, whether the model was just
// trained or loaded; the model file is written first all the same.
TEST_F(Recognizer, OneImageRaisesTheTwoImageErrorAfterTrainingAndAfterLoading) {
    writePersons("faces", 2, 2);
    // The order matters: the first round trains and writes model_lbph_1_faces.yml, which the
    // second round then loads. lbph is used because it can train on a single image, so the
    // two-image test is reached.
    for (bool loadExisting : {false, true}) {
        ofxFaceRecognizer r;
        testing::internal::CaptureStdout();
        try {
            r.setup(2, 1, loadExisting, "faces");
            // The capture is ended before the failure is reported, or the report would be
            // swallowed with the progress lines.
            testing::internal::GetCapturedStdout();
            ADD_FAILURE() << "no error, loadExisting " << loadExisting;
        } catch (const cv::Exception& e) {
            std::string out = testing::internal::GetCapturedStdout();
            EXPECT_EQ(e.code, -2);
            EXPECT_EQ(e.err, "This demo needs at least 2 images to work. Please add more images to your data set!");
            EXPECT_EQ(e.func, "setup");
            // The success line comes before the error in both rounds, which shows that the count
            // is tested after the model has been stored or read.
            EXPECT_THAT(out, HasSubstr(loadExisting ? "loaded 1 faces with model lbph\n"
                                                    : "trained and saved .yml with 1 faces with model lbph\n"));
        }
        EXPECT_TRUE(fs::exists(root / "model_lbph_1_faces.yml"));
    }
}

// Declared ahead because the next test uses it before its definition.
template <class E>
std::string setupError(int method, int count, bool loadExisting, const std::string& folder);

// Training anew must not cost the model stored before when the new one cannot
// be written.
TEST_F(Recognizer, FailedWriteKeepsTheStoredModel) {
    writePersons("faces", 3, 2);
    const fs::path stored = root / "model_lbph_6_faces.yml";
    // The content need not be a model: with loadExisting false it is not read, and the test only
    // compares the text afterwards.
    std::ofstream(stored) << "the model trained earlier";
    // Something in the way of the file being written.
    fs::create_directories(root / "model_lbph_6_faces.partial.yml");

    // The message names the stored file, not the partial one that could not be opened. A new model
    // is written beside the old one first, so a failure at that point leaves the old one
    // untouched.
    EXPECT_THAT(setupError<std::runtime_error>(2, 6, false, "faces"),
                HasSubstr("face model " + stored.string() + " cannot be written"));
    std::ifstream in(stored);
    std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(content, "the model trained earlier");
}

template <class E>
std::string setupError(int method, int count, bool loadExisting, const std::string& folder) {
    // Returns the message of the error that setup ends with. An error of another type than E comes
    // back with a prefix, and a setup that succeeds gives "(no error)", so a failed expectation
    // prints what happened instead.
    ofxFaceRecognizer r;
    testing::internal::CaptureStdout();
    try {
        r.setup(method, count, loadExisting, folder);
    } catch (const E& e) {
        testing::internal::GetCapturedStdout();
        return e.what();
    } catch (const std::exception& e) {
        testing::internal::GetCapturedStdout();
        return std::string("(other error) ") + e.what();
    }
    testing::internal::GetCapturedStdout();
    return "(no error)";
}

TEST_F(Recognizer, StartUpFailuresNameTheirCause) {
    writePersons("faces", 1, 3);
    const std::string folder = root.string() + "/faces";

    // A folder that does not exist is reported as one that lists 0 files. Both count errors come
    // before the model file is looked for; none exists here either.
    EXPECT_THAT(setupError<std::out_of_range>(1, 5, true, "missing"),
                HasSubstr("training folder " + root.string() + "/missing lists 0 tiff files, but 5 are needed"));
    EXPECT_THAT(setupError<std::out_of_range>(1, 5, true, "faces"),
                HasSubstr("training folder " + folder + " lists 3 tiff files, but 5 are needed"));
    // Asks for the three files that are there, so the count passes and the missing model file is
    // the first thing wrong.
    EXPECT_THAT(setupError<std::runtime_error>(1, 3, true, "faces"),
                HasSubstr(root.string() + "/model_fisher_3_faces.yml does not exist"));
    // The values just outside 0 to 2 on both sides; used as an index unchecked, they would read
    // past the list of methods.
    EXPECT_THAT(setupError<std::invalid_argument>(3, 3, false, "faces"), HasSubstr("method 3 is unknown"));
    EXPECT_THAT(setupError<std::invalid_argument>(-1, 3, false, "faces"), HasSubstr("method -1 is unknown"));
    // Fisherfaces needs two classes; OpenCV's own error comes before the
    // installation's two-image test.
    std::string single = setupError<cv::Exception>(1, 1, false, "faces");
    EXPECT_NE(single, "(no error)");
    EXPECT_THAT(single, ::testing::Not(HasSubstr("at least 2 images")));
    // Nothing read: no crash, training has no data.
    EXPECT_NE(setupError<cv::Exception>(2, 0, false, "faces"), "(no error)");
}

TEST_F(Recognizer, UnreadableFilesAreReportedNotFatalLater) {
    writePersons("faces", 2, 2);
    // Opening the stream truncates the picture, and the temporary closes at the end of the
    // statement, so the text is on disk before setup reads it. The training size comes from the
    // first file, which is why this one has to be readable.
    std::ofstream(root / "faces" / "p00000_0.tiff") << "not an image";
    EXPECT_THAT(setupError<std::runtime_error>(2, 4, false, "faces"),
                HasSubstr("first training image " + root.string() + "/faces/p00000_0.tiff could not be read"));

    // A later unreadable file keeps its place and its label.
    writePersons("faces", 2, 2);
    // Rewriting the set has repaired the first file; now the one at index 2 is broken. Only
    // loading is run, so the gap is seen without training on it.
    std::ofstream(root / "faces" / "p00001_0.tiff") << "not an image";
    ofxFaceRecognizer r;
    testing::internal::CaptureStdout();
    r.loadTrainingImages("faces", 4);
    testing::internal::GetCapturedStdout();
    // The labels come from the names alone, so the unreadable file keeps label 1 and p00001_1
    // after it still gets 2. Dropping the file instead would shift the lists against each other.
    EXPECT_THAT(r.labels, ElementsAreArray({0, 1, 1, 2}));
    EXPECT_FALSE(r.trainingImages[2].isAllocated());
    EXPECT_TRUE(r.trainingMats[2].empty());
}

// The model file of the face module's older release keeps the recognizer's
// fields at the top level, with no named node. The fixture is such a file,
// trained on the faces written here (tests/fixtures/README.md): read in place
// of the stored model, it must name every face as the same model trained now
// and written in today's layout.
TEST_F(Recognizer, OlderLayoutModelPredictsAsTodaysLayout) {
    writePersons("faces", 3, 3, 8, 10);
    const fs::path stored = root / "model_fisher_9_faces.yml";
    fs::copy_file(fs::path(QMR_FIXTURES) / "model_fisher_9_older.yml", stored);
    std::ifstream older(stored);
    std::string olderText((std::istreambuf_iterator<char>(older)), std::istreambuf_iterator<char>());
    // Makes sure that the fixture has no named node; otherwise the test would compare today's
    // layout with itself.
    ASSERT_EQ(olderText.find("opencv_fisherfaces"), std::string::npos);

    // Loaded before the training below writes over the same file. The error is kept in a string so
    // that the capture can end before the assertion reports it.
    ofxFaceRecognizer fromOlder;
    std::string error;
    testing::internal::CaptureStdout();
    try {
        fromOlder.setup(1, 9, true, "faces");
    } catch (const std::exception& e) {
        error = e.what();
    }
    testing::internal::GetCapturedStdout();
    ASSERT_EQ(error, "");

    // Trained anew, the model is written in today's layout over the fixture's
    // copy, then read back as the installation reads it.
    ofxFaceRecognizer trained;
    testing::internal::CaptureStdout();
    trained.setup(1, 9, false, "faces");
    testing::internal::GetCapturedStdout();
    std::ifstream today(stored);
    std::string todayText((std::istreambuf_iterator<char>(today)), std::istreambuf_iterator<char>());
    ASSERT_NE(todayText.find("opencv_fisherfaces"), std::string::npos);
    ofxFaceRecognizer fromToday;
    testing::internal::CaptureStdout();
    fromToday.setup(1, 9, true, "faces");
    testing::internal::GetCapturedStdout();

    // Nine training images at indices 0 to 8, then three new shots for each of the three persons
    // at 9 to 17. The first nine are headers over the trained object's pixels.
    std::vector<cv::Mat> probes(trained.trainingMats.begin(), trained.trainingMats.end());
    for (int p = 0; p < 3; p++)
        for (int shot = 50; shot < 53; shot++) probes.push_back(face(p, shot, 0, 8, 10));
    for (std::size_t i = 0; i < probes.size(); i++) {
        fromOlder.update(probes[i]);
        fromToday.update(probes[i]);
        EXPECT_EQ(fromOlder.getPrediction(), fromToday.getPrediction()) << "probe " << i;
        // The tolerance grows with the distance: near 0 it is about 1e-6, at a distance of 1000
        // about 1e-3. A fixed one would be too strict for far faces or too loose for near ones.
        EXPECT_NEAR(fromOlder.getConfidence(), fromToday.getConfidence(),
                    1e-6 * (1 + fromToday.getConfidence())) << "probe " << i;
        // Only the nine training images have a known label to compare with.
        if (i < 9) EXPECT_EQ(fromOlder.getPrediction(), trained.labels[i]) << "probe " << i;
    }
    // New shots of a person are named with one of that person's labels.
    fromOlder.update(probes[9 + 3 * 2]);
    EXPECT_THAT(fromOlder.getPrediction(), ::testing::AnyOf(2, 3));
}

// A file in neither layout is refused, naming the file and what it lacks.
TEST_F(Recognizer, ModelFileInNeitherLayoutIsRefused) {
    writePersons("faces", 3, 3, 8, 10);
    const fs::path stored = root / "model_fisher_9_faces.yml";
    const std::string cases[] = {
        // Top-level fields, but not all of a Fisherfaces model.
        "%YAML:1.0\n---\nnum_components: 3\nlabels: [ 0, 1 ]\n",
        // Another method's node.
        "%YAML:1.0\n---\nopencv_lbphfaces:\n   radius: 1\n   labels: [ 0 ]\n   histograms: []\n",
        // A sequence at the top.
        "%YAML:1.0\n---\n- 1\n- 2\n",
    };
    for (const std::string& text : cases) {
        // Each round replaces the text of the round before. The temporary stream closes at the end
        // of the statement, so setup finds the complete file.
        std::ofstream(stored) << text;
        std::string error = setupError<std::runtime_error>(1, 9, true, "faces");
        EXPECT_THAT(error, HasSubstr("face model " + stored.string() + " cannot be read as a fisher model")) << text;
        EXPECT_THAT(error, HasSubstr("holds no node opencv_fisherfaces and no fisher model's fields")) << text;
    }
}

// A stored model that does not belong to the folder it is read with would
// fail at the first face in front of the camera; start-up says so instead.
TEST_F(Recognizer, StoredModelOfOtherFilesIsRejectedAtStartUp) {
    writePersons("faces", 4, 4, 16, 20);
    // Stores one model for each of fisher and lbph, trained on 16 files with labels 0 to 4; the
    // checks below read these against changed folders.
    for (int method : {1, 2}) {
        ofxFaceRecognizer r;
        testing::internal::CaptureStdout();
        try {
            r.setup(method, 16, false, "faces");
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
        }
        testing::internal::GetCapturedStdout();
    }
    // Other image size: Fisherfaces' projection no longer fits.
    fs::remove_all(root / "faces");
    writePersons("faces", 4, 4, 12, 16);
    // The folder has again 16 files, so the count and the model's file name still match and only
    // the size differs: 16 x 20 = 320 pixels against 12 x 16 = 192.
    EXPECT_THAT(setupError<std::runtime_error>(1, 16, true, "faces"),
                HasSubstr("trained on images of 320 pixels, but the training folder's images are 12 x 16"));

    // Fewer persons: the stored labels run past the person images.
    fs::remove_all(root / "faces");
    // Back to the trained size, and again 16 files. Eight shots each give file 0 label 0, files 1
    // to 8 label 1 and files 9 to 15 label 2, while the stored model can still answer 4, for which
    // there would be no person image.
    writePersons("faces", 2, 8, 16, 20);
    EXPECT_THAT(setupError<std::runtime_error>(2, 16, true, "faces"),
                HasSubstr("answers labels 0 to 4, but the training folder gives labels 0 to 2"));

    // Not a model at all, or no file OpenCV can parse.
    std::ofstream(root / "model_lbph_16_faces.yml") << "%YAML:1.0\n---\nsomething: 1\n";
    EXPECT_THAT(setupError<std::runtime_error>(2, 16, true, "faces"),
                HasSubstr(root.string() + "/model_lbph_16_faces.yml"));
    std::ofstream(root / "model_lbph_16_faces.yml") << "\x01\x02 garbage [[[";
    EXPECT_THAT(setupError<std::runtime_error>(2, 16, true, "faces"),
                HasSubstr(root.string() + "/model_lbph_16_faces.yml"));
    // The right node, but without labels or histograms: the file parses and is recognised as lbph,
    // and is refused because nothing was trained.
    std::ofstream(root / "model_lbph_16_faces.yml") << "%YAML:1.0\n---\nopencv_lbphfaces:\n   radius: 1\n";
    EXPECT_THAT(setupError<std::runtime_error>(2, 16, true, "faces"), HasSubstr("holds no trained lbph model"));
}

}  // namespace
