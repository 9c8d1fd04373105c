// demo_faces DATA_FOLDER
//
// Writes DATA_FOLDER/Zentolab_rot+crop/: 54 synthetic persons with 43 grey
// face images each (2322 files, 8-bit one-channel TIFF, all of one size), so
// the installation has a training folder to learn from without a real face
// collection. A person's file names share a six-character prefix ("p07kor")
// that begins with the person's number, so a listing sorted by name keeps each
// person's files together. Every person has a face of their own (head shape,
// skin, hair, eyes, brows, nose, mouth, glasses, beard); every image varies it
// a little (shift, turn, scale, lighting, expression, noise). The same run
// always writes the same pixels.
//
// Train the model afterwards with: train_model DATA_FOLDER
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <random>
#include <string>

#include <opencv2/core.hpp>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

namespace {

// The installation's training folder: 54 persons x 43 images = 2322 files, of
// which the installation reads 2319. 36 x 44 pixels keeps Fisherfaces
// training of those 2319 files to seconds (its cost grows with the cube of the
// smaller of the pixel count and the number of images).
const char* const kDemoTrainingFolder = "Zentolab_rot+crop";
const int kDemoPersons = 54;
const int kDemoImagesPerPerson = 43;
const int kDemoWidth = 28;
const int kDemoHeight = 34;

// Drawn this many times larger than the file, then reduced, so edges are soft
// like a photo's.
const int kOversample = 4;

struct Person {
    double background;
    double skin;
    double headW, headH;  // half axes, in units of the image width / height
    double headY;
    double hair, hairLine, hairWidth;
    int hairStyle;
    double eyeSpacing, eyeY, eyeW, eyeH, iris;
    double browY, browTilt, browThick, browDark;
    double noseLen, noseW;
    double mouthY, mouthW, mouthSmile, lipDark;
    bool glasses, beard;
    double beardDark;
};

Person makePerson(std::mt19937& rng) {
    auto u = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); };
    Person p;
    p.background = u(30, 200);
    p.skin = u(110, 225);
    p.headW = u(0.30, 0.42);
    p.headH = u(0.36, 0.46);
    p.headY = u(0.48, 0.56);
    p.hair = u(10, 120);
    p.hairLine = u(0.10, 0.30);
    p.hairWidth = u(1.00, 1.18);
    p.hairStyle = std::uniform_int_distribution<int>(0, 2)(rng);
    p.eyeSpacing = u(0.15, 0.24);
    p.eyeY = u(0.40, 0.48);
    p.eyeW = u(0.055, 0.09);
    p.eyeH = u(0.022, 0.04);
    p.iris = u(10, 90);
    p.browY = u(0.05, 0.09);
    p.browTilt = u(-0.03, 0.03);
    p.browThick = u(0.012, 0.03);
    p.browDark = u(10, 90);
    p.noseLen = u(0.10, 0.17);
    p.noseW = u(0.04, 0.08);
    p.mouthY = u(0.70, 0.79);
    p.mouthW = u(0.09, 0.17);
    p.mouthSmile = u(-0.01, 0.035);
    p.lipDark = u(0.45, 0.8);
    p.glasses = u(0, 1) < 0.25;
    p.beard = u(0, 1) < 0.2;
    p.beardDark = u(0.35, 0.7);
    return p;
}

cv::Mat drawFace(const Person& p, std::mt19937& rng, int width, int height) {
    auto u = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); };
    const int W = width * kOversample, H = height * kOversample;
    cv::Mat img(H, W, CV_8UC1, cv::Scalar(p.background + u(-10, 10)));
    auto pt = [&](double x, double y) { return cv::Point((int)std::lround(x * W), (int)std::lround(y * H)); };
    auto sz = [&](double w, double h) {
        return cv::Size(std::max(1, (int)std::lround(w * W)), std::max(1, (int)std::lround(h * H)));
    };
    const int lt = cv::LINE_AA;

    // This image's own expression.
    const double smile = p.mouthSmile + u(-0.012, 0.012);
    const double open = u(0.55, 1.1);
    const double cx = 0.5;
    const double skin = p.skin;

    // Hair behind the head, then the head, then hair on top.
    cv::ellipse(img, pt(cx, p.headY - 0.05), sz(p.headW * p.hairWidth, p.headH * 1.02), 0, 180, 360,
                cv::Scalar(p.hair), cv::FILLED, lt);
    if (p.hairStyle == 2) {
        cv::rectangle(img, pt(cx - p.headW * p.hairWidth, p.headY - 0.05),
                      pt(cx + p.headW * p.hairWidth, p.headY + p.headH * 0.7), cv::Scalar(p.hair), cv::FILLED, lt);
    }
    cv::ellipse(img, pt(cx, p.headY), sz(p.headW, p.headH), 0, 0, 360, cv::Scalar(skin), cv::FILLED, lt);
    cv::ellipse(img, pt(cx - p.headW, p.eyeY + 0.06), sz(0.03, 0.07), 0, 0, 360, cv::Scalar(skin * 0.9),
                cv::FILLED, lt);
    cv::ellipse(img, pt(cx + p.headW, p.eyeY + 0.06), sz(0.03, 0.07), 0, 0, 360, cv::Scalar(skin * 0.9),
                cv::FILLED, lt);
    double top = p.headY - p.headH;
    cv::ellipse(img, pt(cx, top + p.hairLine * 0.6), sz(p.headW * 0.98, p.hairLine * 0.9), 0, 180, 360,
                cv::Scalar(p.hair), cv::FILLED, lt);
    if (p.hairStyle == 1) {
        cv::ellipse(img, pt(cx - p.headW * 0.35, top + p.hairLine * 0.75), sz(p.headW * 0.7, p.hairLine * 0.5),
                    20, 0, 360, cv::Scalar(p.hair), cv::FILLED, lt);
    }

    if (p.beard) {
        cv::ellipse(img, pt(cx, p.mouthY + 0.02), sz(p.headW * 0.8, p.headH * 0.38), 0, 0, 180,
                    cv::Scalar(skin * p.beardDark), cv::FILLED, lt);
    }

    // Eyes, brows, glasses.
    for (int side = -1; side <= 1; side += 2) {
        double ex = cx + side * p.eyeSpacing;
        cv::ellipse(img, pt(ex, p.eyeY), sz(p.eyeW, p.eyeH * open), 0, 0, 360, cv::Scalar(235), cv::FILLED, lt);
        cv::circle(img, pt(ex + u(-0.008, 0.008), p.eyeY), (int)std::lround(p.eyeH * open * 0.9 * H),
                   cv::Scalar(p.iris), cv::FILLED, lt);
        cv::ellipse(img, pt(ex, p.eyeY), sz(p.eyeW, p.eyeH * open), 0, 0, 360, cv::Scalar(skin * 0.45),
                    std::max(1, (int)(0.006 * H)), lt);
        double by = p.eyeY - p.browY + u(-0.006, 0.006);
        cv::line(img, pt(ex - p.eyeW * 1.1, by + side * p.browTilt), pt(ex + p.eyeW * 1.1, by - side * p.browTilt),
                 cv::Scalar(p.browDark), std::max(1, (int)(p.browThick * H)), lt);
        if (p.glasses) {
            cv::ellipse(img, pt(ex, p.eyeY), sz(p.eyeW * 1.5, p.eyeH * 2.4), 0, 0, 360, cv::Scalar(25),
                        std::max(1, (int)(0.012 * H)), lt);
        }
    }
    if (p.glasses) {
        cv::line(img, pt(cx - p.eyeSpacing + p.eyeW * 1.5, p.eyeY), pt(cx + p.eyeSpacing - p.eyeW * 1.5, p.eyeY),
                 cv::Scalar(25), std::max(1, (int)(0.012 * H)), lt);
    }

    // Nose: a shadowed ridge and nostrils.
    double noseTop = p.eyeY + 0.02, noseBottom = p.eyeY + p.noseLen + 0.06;
    cv::line(img, pt(cx + 0.01, noseTop), pt(cx + p.noseW * 0.4, noseBottom), cv::Scalar(skin * 0.75),
             std::max(1, (int)(0.012 * H)), lt);
    cv::ellipse(img, pt(cx, noseBottom), sz(p.noseW, 0.02), 0, 0, 180, cv::Scalar(skin * 0.6),
                std::max(1, (int)(0.01 * H)), lt);

    // Mouth: lips as a curve whose bend is the smile.
    std::vector<cv::Point> lips;
    for (int k = 0; k <= 16; k++) {
        double t = -1.0 + k / 8.0;
        lips.push_back(pt(cx + t * p.mouthW, p.mouthY + smile * (1.0 - t * t) * -1.0 + smile));
    }
    cv::polylines(img, lips, false, cv::Scalar(skin * p.lipDark), std::max(1, (int)(0.022 * H * open)), lt);

    // Pose and framing of this image: a small turn, scale and shift.
    cv::Mat turn = cv::getRotationMatrix2D(cv::Point2f(W * 0.5f, H * 0.5f), u(-5, 5), u(0.96, 1.04));
    turn.at<double>(0, 2) += u(-1.5, 1.5) * kOversample;
    turn.at<double>(1, 2) += u(-1.5, 1.5) * kOversample;
    cv::Mat posed;
    cv::warpAffine(img, posed, turn, img.size(), cv::INTER_LINEAR, cv::BORDER_REPLICATE);

    cv::Mat small;
    cv::resize(posed, small, cv::Size(width, height), 0, 0, cv::INTER_AREA);

    // Light from one side, overall exposure, sensor noise.
    cv::Mat lit(small.size(), CV_32F);
    double angle = u(0, 2 * CV_PI), strength = u(0.0, 0.35), gain = u(0.8, 1.15), offset = u(-15, 15);
    for (int y = 0; y < height; y++) {
        for (int x = 0; x < width; x++) {
            double nx = (x - width * 0.5) / width, ny = (y - height * 0.5) / height;
            double light = 1.0 + strength * (nx * std::cos(angle) + ny * std::sin(angle)) * 2.0;
            lit.at<float>(y, x) = (float)(small.at<uchar>(y, x) * light * gain + offset);
        }
    }
    cv::Mat noise(small.size(), CV_32F);
    cv::theRNG().state = rng();
    cv::randn(noise, 0.0, u(2.0, 6.0));
    lit += noise;
    cv::Mat out;
    lit.convertTo(out, CV_8U);
    return out;
}

std::string personPrefix(int person) {
    static const char* const consonants = "bdfgklmnprstvz";
    static const char* const vowels = "aeiou";
    char buf[8];
    // The number first keeps the persons in order when sorted by name; the
    // letters only make them look like names.
    std::snprintf(buf, sizeof buf, "p%02d%c%c%c", person, consonants[(person * 5) % 14], vowels[(person * 3) % 5],
                  consonants[(person * 11 + 3) % 14]);
    return buf;
}

}  // namespace

// Writes persons x imagesPerPerson faces of width x height into the training
// folder inside dataFolder; returns the number written, or -1 after a message
// on standard error.
int writeDemoFaces(const std::string& dataFolder, int persons, int imagesPerPerson, int width, int height);
int writeDemoFaces(const std::string& dataFolder);

int writeDemoFaces(const std::string& dataFolder, int persons, int imagesPerPerson, int width, int height) {
    namespace fs = std::filesystem;
    fs::path folder = fs::path(dataFolder) / kDemoTrainingFolder;
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        std::cerr << "demo_faces: cannot create " << folder.string() << ": " << ec.message() << std::endl;
        return -1;
    }
    std::mt19937 rng(22);
    int written = 0;
    for (int person = 0; person < persons; person++) {
        std::mt19937 personRng(1000 + person);
        Person p = makePerson(personRng);
        std::string prefix = personPrefix(person);
        for (int i = 0; i < imagesPerPerson; i++) {
            cv::Mat face = drawFace(p, rng, width, height);
            char name[32];
            std::snprintf(name, sizeof name, "%s_%03d.tiff", prefix.c_str(), i);
            fs::path file = folder / name;
            bool ok = false;
            try {
                ok = cv::imwrite(file.string(), face);
            } catch (const cv::Exception& e) {
                std::cerr << "demo_faces: " << e.what() << std::endl;
            }
            if (!ok) {
                std::cerr << "demo_faces: cannot write " << file.string() << std::endl;
                return -1;
            }
            written++;
        }
    }
    return written;
}

int writeDemoFaces(const std::string& dataFolder) {
    return writeDemoFaces(dataFolder, kDemoPersons, kDemoImagesPerPerson, kDemoWidth, kDemoHeight);
}

#ifndef DEMO_FACES_NO_MAIN
int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: demo_faces DATA_FOLDER" << std::endl;
        return 2;
    }
    int written = writeDemoFaces(argv[1]);
    if (written < 0) return 1;
    std::cout << "demo_faces: wrote " << written << " face images of " << kDemoWidth << " x " << kDemoHeight
              << " to " << (std::filesystem::path(argv[1]) / kDemoTrainingFolder).string() << std::endl;
    return 0;
}
#endif
