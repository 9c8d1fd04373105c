// The landmark cascade the tracker runs itself, against dlib's own predictor
// on the same model file.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include <dlib/image_processing/shape_predictor.h>
#include <dlib/opencv/cv_image.h>
#include <dlib/serialize.h>
#include <opencv2/imgproc.hpp>

#include "landmarkCascade.h"
#include "test_tracker_support.h"

namespace {

const char* kModel = "/usr/share/dlib/shape_predictor_68_face_landmarks.dat";

// Both predictors are read from the same file, so a difference in points comes from the code and
// not the model. A failed load of ours is recorded by EXPECT_TRUE and construction goes on, since
// a constructor cannot use gtest's ASSERT macros.
struct Cascades {
    LandmarkCascade ours;
    dlib::shape_predictor dlibs;
    Cascades() {
        std::string why;
        EXPECT_TRUE(ours.load(kModel, why)) << why;
        dlib::deserialize(kModel) >> dlibs;
    }
};
// The static local is built on the first call and then shared, so the model is read once per
// process.
const Cascades& cascades() {
    static Cascades c;
    return c;
}

cv::Mat greyAstronaut() {
    cv::Mat grey;
    // The picture is in RGB order; the BGR code would swap the weights of red and blue.
    cv::cvtColor(trackertest::astronautRgb(), grey, cv::COLOR_RGB2GRAY);
    return grey;
}

// From the face's box, off it and larger or smaller: the same points as
// dlib's predictor, to its rounding to whole pixels.
TEST(LandmarkCascade, TheWholeCascadeGivesDlibsPoints) {
    const Cascades& c = cascades();
    ASSERT_EQ(c.ours.parts(), 68);
    ASSERT_EQ(c.ours.levels(), 15);
    const cv::Mat grey = greyAstronaut();
    const cv::Rect boxes[] = {{170, 60, 110, 110}, {178, 52, 104, 104}, {160, 66, 131, 131}, {190, 80, 80, 80}};
    for (const cv::Rect& box : boxes) {
        std::vector<cv::Point2f> ours;
        c.ours.place(grey, box, ours);
        // dlib's rectangle includes its right and bottom edges, hence the minus 1: x 170 with
        // width 110 ends at 279.
        const dlib::full_object_detection theirs = c.dlibs(
            dlib::cv_image<unsigned char>(grey),
            dlib::rectangle(box.x, box.y, box.x + box.width - 1, box.y + box.height - 1));
        // Must hold before the loop, which indexes dlib's parts by our count.
        ASSERT_EQ(ours.size(), theirs.num_parts());
        for (std::size_t i = 0; i < ours.size(); i++) {
            // Ours are fractional and dlib's are whole, so round halves upwards first: 12.5
            // becomes 13.
            EXPECT_EQ(std::floor(ours[i].x + 0.5), theirs.part(i).x()) << "point " << i << " from box " << box;
            EXPECT_EQ(std::floor(ours[i].y + 0.5), theirs.part(i).y()) << "point " << i << " from box " << box;
        }
    }
}

TEST(LandmarkCascade, AFileThatIsNoModelIsRefusedWithTheReason) {
    const std::string dir = (programTempDir() / "cascade_files").string();
    std::filesystem::create_directories(dir);
    struct Case {
        const char* name;
        std::string bytes;  // empty: no file
        const char* reason;
    } cases[] = {
        {"missing", "", "cannot open"},
        {"text", "not a model\n", "not a landmark model"},
    };
    for (const Case& k : cases) {
        const std::string file = dir + "/" + k.name;
        // The temporary stream closes at the end of the statement, so the bytes are written out
        // before load opens the file.
        if (!k.bytes.empty()) std::ofstream(file) << k.bytes;
        LandmarkCascade cascade;
        std::string why;
        EXPECT_FALSE(cascade.load(file, why)) << k.name;
        EXPECT_NE(why.find(k.reason), std::string::npos) << k.name << ": " << why;
        EXPECT_TRUE(cascade.empty()) << k.name;
    }
    // Cut short: dlib's reader says what it missed.
    std::ifstream in(kModel, std::ios::binary);
    // Keeps only the first 200000 bytes, so the copy starts like the real model and then breaks
    // off.
    std::string head(200000, '\0');
    in.read(&head[0], head.size());
    std::ofstream(dir + "/short", std::ios::binary) << head;
    LandmarkCascade cascade;
    std::string why;
    EXPECT_FALSE(cascade.load(dir + "/short", why));
    EXPECT_FALSE(why.empty());
    EXPECT_TRUE(cascade.empty());
}

}  // namespace
