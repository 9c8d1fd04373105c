// Writes the face tracker's model folder and a recorded camera into a data
// folder; with --model-only the model folder alone (a gallery's own data
// folder gets no recording that would play when its camera is missing):
//   demo_camera DATA_FOLDER FACE_PHOTO [--model-only]
// model/face2.tracker  a link to Debian's 68-point landmark model
// model/face.con       the outline connections of the 66 points
// model/face.tri       triangles of the 66 points (Delaunay over the photo's face)
// camera/viewer.avi    640 x 480, 30 fps, MJPG: nobody, a viewer walks in,
//                      stays with small movements, walks out, nobody. The
//                      scene is recorded as the installation's camera sees
//                      it, mounted a quarter turn counter-clockwise, so a
//                      "rotate cam" of 1 turns the viewer upright.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>

#include <dlib/image_processing.h>
#include <dlib/image_processing/frontal_face_detector.h>
#include <dlib/opencv/cv_image.h>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>
#include <opencv2/videoio.hpp>

#include "ofxFaceTracker.h"

namespace fs = std::filesystem;

static const char* kLandmarkModel = "/usr/share/dlib/shape_predictor_68_face_landmarks.dat";

static int fail(const std::string& msg) {
    std::cerr << "demo_camera: " << msg << std::endl;
    return 1;
}

int main(int argc, char** argv) {
    const bool modelOnly = argc == 4 && std::string(argv[3]) == "--model-only";
    if (argc != 3 && !modelOnly) return fail("usage: demo_camera DATA_FOLDER FACE_PHOTO [--model-only]");
    fs::path data = argv[1];
    std::error_code ec;
    fs::create_directories(data / "model", ec);
    if (!modelOnly) fs::create_directories(data / "camera", ec);
    if (ec) return fail("cannot create folders in " + data.string() + ": " + ec.message());

    cv::Mat photo = cv::imread(argv[2], cv::IMREAD_COLOR);
    if (photo.empty()) return fail(std::string("cannot read the photo ") + argv[2]);
    if (!fs::exists(kLandmarkModel)) return fail(std::string("missing ") + kLandmarkModel + " (package libdlib-data)");

    // The landmark model: a link, not a 95 MB copy.
    fs::path link = data / "model" / "face2.tracker";
    fs::remove(link, ec);
    fs::create_symlink(kLandmarkModel, link, ec);
    if (ec) return fail("cannot link " + link.string() + ": " + ec.message());

    // The photo's face, with dlib's own detector and model, for the triangle
    // table and to place the viewer in the scene.
    cv::Mat grey;
    cv::cvtColor(photo, grey, cv::COLOR_BGR2GRAY);
    dlib::cv_image<unsigned char> img(grey);
    dlib::frontal_face_detector detector = dlib::get_frontal_face_detector();
    std::vector<dlib::rectangle> faces = detector(img);
    if (faces.empty()) return fail(std::string("no face in ") + argv[2]);
    dlib::shape_predictor predictor;
    dlib::deserialize(kLandmarkModel) >> predictor;
    dlib::full_object_detection shape = predictor(img, faces[0]);
    std::vector<cv::Point2f> pts;
    for (int i = 0; i < 68; i++)
        if (ofxFaceTracker::indexFrom68(i) >= 0) pts.emplace_back((float)shape.part(i).x(), (float)shape.part(i).y());

    cv::theRNG().state = 22;  // the same video on every run
    {
        std::ofstream con(data / "model" / "face.con");
        con << "# outline connections of the 66 landmarks: a b\n";
        const ofxFaceTracker::Feature fs_[] = {ofxFaceTracker::JAW,         ofxFaceTracker::LEFT_EYEBROW,
                                               ofxFaceTracker::RIGHT_EYEBROW, ofxFaceTracker::NOSE_BRIDGE,
                                               ofxFaceTracker::NOSE_BASE,   ofxFaceTracker::LEFT_EYE,
                                               ofxFaceTracker::RIGHT_EYE,   ofxFaceTracker::OUTER_MOUTH,
                                               ofxFaceTracker::INNER_MOUTH};
        for (auto f : fs_) {
            std::vector<int> idx = ofxFaceTracker::getFeatureIndices(f);
            for (std::size_t i = 0; i + 1 < idx.size(); i++) con << idx[i] << " " << idx[i + 1] << "\n";
            if (ofxFaceTracker::isFeatureClosed(f)) con << idx.back() << " " << idx.front() << "\n";
        }
    }
    {
        cv::Rect2f bound = cv::boundingRect(pts);
        cv::Subdiv2D subdiv(cv::Rect((int)bound.x - 10, (int)bound.y - 10, (int)bound.width + 20, (int)bound.height + 20));
        for (const auto& p : pts) subdiv.insert(p);
        std::vector<cv::Vec6f> tris;
        subdiv.getTriangleList(tris);
        auto indexOf = [&](float x, float y) {
            for (std::size_t i = 0; i < pts.size(); i++)
                if (std::fabs(pts[i].x - x) < 0.01f && std::fabs(pts[i].y - y) < 0.01f) return (int)i;
            return -1;
        };
        std::ofstream tri(data / "model" / "face.tri");
        tri << "# triangles of the 66 landmarks: a b c\n";
        for (const auto& t : tris) {
            int a = indexOf(t[0], t[1]), b = indexOf(t[2], t[3]), c = indexOf(t[4], t[5]);
            if (a >= 0 && b >= 0 && c >= 0) tri << a << " " << b << " " << c << "\n";
        }
    }

    if (modelOnly) {
        std::cout << "demo_camera: wrote the tracker model in " << (data / "model").string() << std::endl;
        return 0;
    }

    // The viewer: head and shoulders of the photo, cut out with a soft mask,
    // scaled so that the face is about 150 pixels wide in the upright scene.
    const int W = 480, H = 640;  // upright scene (portrait)
    dlib::rectangle fr = faces[0];
    float scale = 150.f / (float)fr.width();
    cv::Mat person;
    cv::resize(photo, person, cv::Size(), scale, scale, cv::INTER_AREA);
    cv::Point2f face((fr.left() + fr.width() * 0.5f) * scale, (fr.top() + fr.height() * 0.5f) * scale);
    float fs = fr.width() * scale;
    cv::Mat mask(person.size(), CV_32F, cv::Scalar(0));
    cv::ellipse(mask, cv::Point(face), cv::Size((int)(fs * 0.85f), (int)(fs * 1.15f)), 0, 0, 360, cv::Scalar(1), -1);
    std::vector<cv::Point> body = {{(int)(face.x - fs * 0.55f), (int)(face.y + fs * 0.6f)},
                                   {(int)(face.x + fs * 0.55f), (int)(face.y + fs * 0.6f)},
                                   {(int)(face.x + fs * 1.9f), (int)(face.y + fs * 1.6f)},
                                   {(int)(face.x + fs * 2.2f), person.rows},
                                   {(int)(face.x - fs * 2.2f), person.rows},
                                   {(int)(face.x - fs * 1.9f), (int)(face.y + fs * 1.6f)}};
    cv::fillConvexPoly(mask, body, cv::Scalar(1));
    cv::GaussianBlur(mask, mask, cv::Size(0, 0), 6);
    cv::Mat personF, mask3;
    person.convertTo(personF, CV_32FC3);
    cv::merge(std::vector<cv::Mat>{mask, mask, mask}, mask3);

    // The room: a soft grey-beige wall, lighter at the top.
    cv::Mat wall(H, W, CV_32FC3);
    for (int y = 0; y < H; y++)
        for (int x = 0; x < W; x++) {
            float v = 200.f - 50.f * y / H + 8.f * std::sin(x * 0.02f);
            wall.at<cv::Vec3f>(y, x) = cv::Vec3f(v * 0.92f, v * 0.97f, v);
        }

    const double fps = 30;
    const double tIn = 6.0, tInEnd = 7.5, tOut = 27.5, tOutEnd = 29.0, total = 35.0;
    const int frames = (int)(total * fps);
    fs::path out = data / "camera" / "viewer.avi";
    cv::VideoWriter writer(out.string(), cv::CAP_OPENCV_MJPEG, cv::VideoWriter::fourcc('M', 'J', 'P', 'G'), fps,
                           cv::Size(640, 480));
    if (!writer.isOpened()) return fail("cannot write " + out.string());
    writer.set(cv::VIDEOWRITER_PROP_QUALITY, 80);

    cv::Mat noiseImg(H, W, CV_32FC3), scene, upright, camera;
    const float restX = W * 0.5f, restY = H * 0.4f;
    const float offX = -fs * 2.6f;  // off the left edge
    for (int n = 0; n < frames; n++) {
        double t = n / fps;
        wall.copyTo(scene);
        bool present = t >= tIn && t < tOutEnd;
        if (present) {
            float x;
            if (t < tInEnd) {
                float a = (float)((t - tIn) / (tInEnd - tIn));
                x = offX + (restX - offX) * (0.5f - 0.5f * std::cos(a * (float)CV_PI));
            } else if (t < tOut) {
                x = restX + 6.f * std::sin((float)(t - tInEnd) * 0.9f);
            } else {
                float a = (float)((t - tOut) / (tOutEnd - tOut));
                x = restX + (W - offX - restX) * (0.5f - 0.5f * std::cos(a * (float)CV_PI));
            }
            float y = restY + 4.f * std::sin((float)t * 1.3f);
            // Paste the person with its face centre at (x, y).
            int ox = (int)std::lround(x - face.x), oy = (int)std::lround(y - face.y);
            cv::Rect dst(ox, oy, person.cols, person.rows);
            cv::Rect vis = dst & cv::Rect(0, 0, W, H);
            if (vis.area() > 0) {
                cv::Rect src(vis.x - ox, vis.y - oy, vis.width, vis.height);
                cv::Mat s = scene(vis), p = personF(src), m = mask3(src);
                cv::Mat blended = p.mul(m) + s.mul(cv::Scalar(1, 1, 1) - m);
                blended.copyTo(s);
            }
        }
        cv::randn(noiseImg, 0, 1.5);
        scene += noiseImg;
        scene.convertTo(upright, CV_8UC3);
        // The camera is mounted a quarter turn counter-clockwise.
        cv::rotate(upright, camera, cv::ROTATE_90_COUNTERCLOCKWISE);
        writer.write(camera);
    }
    writer.release();
    std::cout << "demo_camera: wrote " << out.string() << " (" << frames << " frames, " << total
              << " s) and the tracker model in " << (data / "model").string() << std::endl;
    return 0;
}
