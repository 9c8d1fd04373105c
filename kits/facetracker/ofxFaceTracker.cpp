#include "ofxFaceTracker.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include <opencv2/imgproc.hpp>
#include <opencv2/objdetect.hpp>
#include <opencv2/video/tracking.hpp>

#include "ofCvInThisThread.h"
#include "ofGraphics.h"
#include "ofLog.h"
#include "ofUtils.h"
#include "landmarkCascade.h"

namespace {

const char* kModule = "ofxFaceTracker";

// OpenCV's LBP frontal-face cascade as Debian's opencv-data installs it. The
// Haar cascades find the same faces with the same boxes but cost four to
// five times as much, and a search over the whole frame must fit into one
// camera frame on one core: the detector runs in the tracking cycle's own
// thread (ofCvInThisThread), never spread over OpenCV's pool.
const char* kCascades[] = {
    "/usr/share/opencv4/lbpcascades/lbpcascade_frontalface.xml",
    "/usr/share/opencv/lbpcascades/lbpcascade_frontalface.xml",
};

// The landmark model was trained on boxes of dlib's own face detector. The
// Haar cascade's box sits higher and is larger (it takes in the forehead),
// and the box around the landmarks is a little larger and lower; both are
// mapped onto the detector's box convention before a fit. Measured on
// frontal faces: cascade side x 0.92, centre 0.14 side lower; landmark box side
// x 0.96, centre 0.03 side left and 0.06 side higher.
struct Box {
    float cx = 0, cy = 0, side = 0;
};

Box fromHaar(const cv::Rect& r) {
    Box b;
    b.side = r.width * 0.92f;
    b.cx = r.x + r.width * 0.5f;
    b.cy = r.y + r.height * 0.5f + r.height * 0.14f;
    return b;
}

Box fromPoints(const std::vector<cv::Point2f>& pts) {
    float x0 = pts[0].x, x1 = x0, y0 = pts[0].y, y1 = y0;
    for (const auto& p : pts) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    float w = x1 - x0, h = y1 - y0;
    float size = std::max(w, h);
    Box b;
    b.side = size * 0.96f;
    b.cx = (x0 + x1) * 0.5f - 0.03f * size;
    b.cy = (y0 + y1) * 0.5f - 0.06f * size;
    return b;
}

// The box in whole pixels, as the landmark model takes it.
cv::Rect toPixels(const Box& b) {
    int l = (int)std::lround(b.cx - b.side * 0.5f), t = (int)std::lround(b.cy - b.side * 0.5f);
    int s = std::max(1, (int)std::lround(b.side));
    return cv::Rect(l, t, s, s);
}

template <typename T>
cv::Point_<T> applied(const cv::Matx<T, 2, 3>& a, const cv::Point_<T>& p) {
    return {a(0, 0) * p.x + a(0, 1) * p.y + a(0, 2), a(1, 0) * p.x + a(1, 1) * p.y + a(1, 2)};
}

std::vector<cv::Point2f> transformed(const cv::Matx23f& a, const std::vector<cv::Point2f>& pts) {
    std::vector<cv::Point2f> out(pts.size());
    for (std::size_t i = 0; i < pts.size(); i++) out[i] = applied(a, pts[i]);
    return out;
}

bool readLines(const std::string& file, int columns, std::vector<std::vector<int>>& rows, std::string& why) {
    std::ifstream in(ofToDataPath(file, true));
    if (!in) {
        why = "cannot open the file";
        return false;
    }
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        n++;
        std::size_t hash = line.find('#');
        if (hash != std::string::npos) line.erase(hash);
        std::istringstream s(line);
        std::vector<int> v;
        int x;
        while (s >> x) v.push_back(x);
        if (v.empty()) {
            if (!s.eof()) {
                why = "line " + std::to_string(n) + " is not a list of numbers";
                return false;
            }
            continue;
        }
        if ((int)v.size() != columns || !s.eof()) {
            why = "line " + std::to_string(n) + " does not hold " + std::to_string(columns) + " numbers";
            return false;
        }
        for (int i : v)
            if (i < 0 || i >= ofxFaceTracker::POINT_COUNT) {
                why = "line " + std::to_string(n) + " names landmark " + std::to_string(i) + ", outside 0 to 65";
                return false;
            }
        rows.push_back(v);
    }
    if (rows.empty()) {
        why = "the file holds no entries";
        return false;
    }
    return true;
}

// The grey copy the cycle works on.
bool toGrey(const cv::Mat& frame, cv::Mat& grey) {
    switch (frame.channels()) {
        case 1: frame.copyTo(grey); return true;
        case 3: cv::cvtColor(frame, grey, cv::COLOR_RGB2GRAY); return true;
        case 4: cv::cvtColor(frame, grey, cv::COLOR_RGBA2GRAY); return true;
        default: return false;
    }
}

}  // namespace

class ofxFaceTracker::Core {
public:
    bool loaded = false;
    cv::CascadeClassifier cascade;
    LandmarkCascade predictor;
    std::vector<cv::Vec3i> triangles;
    std::vector<cv::Vec2i> connections;
    Settings settings;

    bool holding = false;
    std::vector<cv::Point2f> last;  // 68 points of the face held, at its last fit
    HoldCounts counts;
    cv::Mat grey, work, equalised;
    // Where the detector's box sits on the face held, relative to the box
    // of its landmarks (centre offset and side, in units of that box's
    // side), measured on the face's own detection.
    struct Seat {
        float dx = 0, dy = -0.14f / 0.92f, side = 1 / 0.92f;
    } seat;
    // The face held as it looked at its last fit: grey, scaled so that its
    // box is kPatchSide pixels, and where it was cut from; and how it has
    // moved since, up to the last frame (frame pixels then to now).
    cv::Mat patch, patchSmooth, patchMask, searchArea, turned, match, back;
    cv::Rect patchFrom;
    cv::Matx23f sinceFit = cv::Matx23f::eye();
    // Whether the last fit's passes settled (rather than ran out), and
    // whether the detector has seen the face held again since a search
    // found it: only then is the face's own picture trusted to confirm it
    // (a pattern the search took for a face once would confirm itself).
    bool settled = false, seenAgain = false;

    bool load();
    Result track(const cv::Mat& frame);
    static Result published(const std::vector<cv::Point2f>& pts);

private:
    std::vector<cv::Rect> detect(const cv::Mat& g, float minSide, float maxSide, double step, int neighbours,
                                 std::vector<int>* votes = nullptr);
    bool search(cv::Rect& face);
    bool lookNear(const Box& near, cv::Rect& face);
    // The tolerance as the holding from the landmarks uses it: up to half
    // the face's size (beyond that the check would take in faces nearby).
    float holdTolerance() const { return std::min(0.5f, std::max(0.f, settings.tolerance)); }
    Box seated(const Box& fitted) const;
    void learnSeat(const cv::Rect& face, const Box& fitted);
    bool agrees(const cv::Rect& face, const Box& fitted) const;
    bool holdable(const Box& fitted) const;
    bool stillAFace(const Box& fitted);
    void keepPatch(const Box& fitted);
    bool motion(cv::Matx23f& toNow, float& likeness);
    std::vector<cv::Point2f> fit(Box start, const std::vector<cv::Point2f>* from = nullptr);
    Result hold(const std::vector<cv::Point2f>& pts, const cv::Rect* seen);
};

bool ofxFaceTracker::Core::load() {
    loaded = false;
    bool ok = true;
    const std::string model = "model/face2.tracker";
    std::string why;
    if (!predictor.load(ofToDataPath(model, true), why)) {
        ofLogError(kModule) << "cannot read " << ofToDataPath(model, true) << ": " << why;
        ok = false;
    } else if (predictor.parts() != 68) {
        ofLogError(kModule) << model << ": the landmark model has " << predictor.parts() << " points, 68 are needed";
        ok = false;
    }

    std::vector<std::vector<int>> rows;
    triangles.clear();
    if (!readLines("model/face.tri", 3, rows, why)) {
        ofLogError(kModule) << "cannot read " << ofToDataPath("model/face.tri", true) << ": " << why;
        ok = false;
    } else {
        for (auto& r : rows) triangles.emplace_back(r[0], r[1], r[2]);
    }
    rows.clear();
    connections.clear();
    if (!readLines("model/face.con", 2, rows, why)) {
        ofLogError(kModule) << "cannot read " << ofToDataPath("model/face.con", true) << ": " << why;
        ok = false;
    } else {
        for (auto& r : rows) connections.emplace_back(r[0], r[1]);
    }

    bool haveCascade = false;
    for (const char* c : kCascades) {
        if (std::ifstream(c).good() && cascade.load(c)) {
            haveCascade = true;
            break;
        }
    }
    if (!haveCascade) {
        ofLogError(kModule) << "cannot read the face detector " << kCascades[0] << " (package opencv-data)";
        ok = false;
    }
    loaded = ok;
    holding = false;
    if (!ok) ofLogError(kModule) << "the face tracker is not ready and will find no face";
    return ok;
}

std::vector<cv::Rect> ofxFaceTracker::Core::detect(const cv::Mat& g, float minSide, float maxSide, double step,
                                                   int neighbours, std::vector<int>* votes) {
    std::vector<cv::Rect> faces;
    if (g.empty()) return faces;
    // The cascade's window is 24 pixels; below that it cannot see a face.
    int lo = std::max(24, (int)std::ceil(minSide));
    int hi = maxSide > 0 ? (int)maxSide : 0;
    if (hi > 0 && hi < lo) return faces;
    std::vector<int> v;
    cascade.detectMultiScale(g, faces, v, step, neighbours, 0, cv::Size(lo, lo), cv::Size(hi, hi));
    if (votes) *votes = v;
    return faces;
}

// The whole frame, at a scale at which the smallest face wanted fills the
// cascade's 24-pixel window: a gallery camera sees faces of 80 to 250
// pixels, and scanning a 640 x 480 frame at full size would cost more than a
// camera frame lasts.
bool ofxFaceTracker::Core::search(cv::Rect& face) {
    const float minSize = std::max(0.f, settings.haarMinSize);
    const int attempts = std::max(1, std::min(4, settings.attempts));
    for (int a = 1; a <= attempts; a++) {
        bool stretch = (a == 2 || a == 4);
        bool fine = (a >= 3);
        float scale = minSize > 0 ? std::min(1.f, 24.f / minSize) : 1.f;
        if (fine) scale = std::min(1.f, scale * 1.5f);
        const cv::Mat* src = &grey;
        if (stretch) {
            cv::equalizeHist(grey, equalised);
            src = &equalised;
        }
        if (scale < 1.f)
            cv::resize(*src, work, cv::Size(), scale, scale, cv::INTER_AREA);
        else
            work = *src;
        std::vector<int> votes;
        std::vector<cv::Rect> faces = detect(work, minSize * scale, 0, fine ? 1.05 : 1.1, fine ? 2 : 3, &votes);
        if (faces.empty()) continue;
        // The face the detector is surest of: a real face collects many
        // overlapping hits, a face-like pattern in clothes or a poster few.
        std::size_t best = 0;
        for (std::size_t i = 1; i < faces.size(); i++)
            if (i < votes.size() && votes[i] > votes[best]) best = i;
        const cv::Rect* bestFace = &faces[best];
        face = cv::Rect(cvRound(bestFace->x / scale), cvRound(bestFace->y / scale), cvRound(bestFace->width / scale),
                        cvRound(bestFace->height / scale));
        return true;
    }
    return false;
}

bool ofxFaceTracker::Core::lookNear(const Box& near, cv::Rect& face) {
    // The cascade's box is larger than the fitting box (x 1 / 0.92). From
    // one frame to the next a face moves and changes size only a little.
    float side = near.side / 0.92f;
    float window = side * 2.f;
    cv::Rect roi(cvRound(near.cx - window * 0.5f), cvRound(near.cy - window * 0.5f), cvRound(window), cvRound(window));
    roi &= cv::Rect(0, 0, grey.cols, grey.rows);
    if (roi.width < 24 || roi.height < 24) return false;
    float minSide = std::max(settings.haarMinSize, side * 0.75f);
    float maxSide = side * 1.35f;
    // Work at a scale where the smallest face looked for fills the window.
    float scale = std::min(1.f, 24.f / std::max(1.f, minSide));
    cv::Mat region = grey(roi);
    if (scale < 1.f)
        cv::resize(region, work, cv::Size(), scale, scale, cv::INTER_AREA);
    else
        work = region;
    std::vector<cv::Rect> faces = detect(work, minSide * scale, maxSide * scale, 1.1, 3);
    if (faces.empty()) return false;
    float bestD = 1e30f;
    for (const auto& f : faces) {
        cv::Rect r(roi.x + cvRound(f.x / scale), roi.y + cvRound(f.y / scale), cvRound(f.width / scale),
                   cvRound(f.height / scale));
        Box b = fromHaar(r);
        float d = std::hypot(b.cx - near.cx, b.cy - near.cy);
        if (d < bestD) {
            bestD = d;
            face = r;
        }
    }
    return true;
}

// Where the detector's box is expected on a fitted face: the seat measured
// on this face's own detection. Faces differ in it (a turned face, a high
// forehead, hair), so a fixed one would miss some faces at every check.
Box ofxFaceTracker::Core::seated(const Box& fitted) const {
    Box b;
    b.side = fitted.side * seat.side;
    b.cx = fitted.cx + seat.dx * fitted.side;
    b.cy = fitted.cy + seat.dy * fitted.side;
    return b;
}

void ofxFaceTracker::Core::learnSeat(const cv::Rect& face, const Box& fitted) {
    if (fitted.side <= 0) return;
    seat.side = face.width / fitted.side;
    seat.dx = (face.x + face.width * 0.5f - fitted.cx) / fitted.side;
    seat.dy = (face.y + face.height * 0.5f - fitted.cy) / fitted.side;
}

// The detector's face sits where the fit expects it, within `tolerance` of
// the face's size in place and in size.
bool ofxFaceTracker::Core::agrees(const cv::Rect& face, const Box& fitted) const {
    const Box e = seated(fitted);
    const float tol = holdTolerance() * e.side;
    return std::hypot(face.x + face.width * 0.5f - e.cx, face.y + face.height * 0.5f - e.cy) <= tol &&
           std::fabs(face.width - e.side) <= tol;
}

// Whether a face placed there can be held at all: it must lie mostly inside
// the frame, and a face that has shrunk below the smallest size looked for
// (the viewer stepped back) is let go, as a search would not find it either.
bool ofxFaceTracker::Core::holdable(const Box& fitted) const {
    const Box e = seated(fitted);
    if (e.side < std::max(24.f, settings.haarMinSize)) return false;
    const cv::Rect inside = toPixels(fitted) & cv::Rect(0, 0, grey.cols, grey.rows);
    return inside.width >= fitted.side * 0.9f && inside.height >= fitted.side * 0.9f;
}

// The face held, checked where it is expected: the detector looks
// only around the place and size at which it would see this face, with room
// of `tolerance` of the face's size for it to sit off or be larger or
// smaller. That costs a tenth of a near look and a small part of a fit.
// A fit that has slid off the face onto a wall, a coat or the frame's edge
// fails it.
bool ofxFaceTracker::Core::stillAFace(const Box& fitted) {
    if (!holdable(fitted)) return false;
    const Box e = seated(fitted);
    const float tol = holdTolerance();
    const float smallest = e.side * (1 - tol), largest = e.side * (1 + tol);
    const float room = largest + 2 * tol * e.side;
    cv::Rect roi(cvRound(e.cx - room * 0.5f), cvRound(e.cy - room * 0.5f), cvRound(room), cvRound(room));
    roi &= cv::Rect(0, 0, grey.cols, grey.rows);
    if (roi.width < e.side * 0.9f || roi.height < e.side * 0.9f) return false;  // mostly outside the frame
    // The cascade's 24-pixel window at the smallest size accepted.
    const float scale = 24.f / smallest;
    cv::resize(grey(roi), work, cv::Size(std::max(24, cvRound(roi.width * scale)), std::max(24, cvRound(roi.height * scale))),
               0, 0, cv::INTER_AREA);
    std::vector<cv::Rect> faces = detect(work, 24, largest * scale + 1, 1.1, 1);
    return !faces.empty();
}

// The face's movement since its last fit: its grey picture of that frame,
// found again around where it was in the last frame, first by its place
// (a template match at a small scale, which also finds a fast step) and then
// to a tenth of a pixel in place, size and turn (OpenCV's ECC alignment,
// an affine warp). `likeness` is how alike the two pictures are once
// aligned, both smoothed a little and inside the ellipse of the face's box
// (the correlation coefficient, 1 for the same picture; a change of
// brightness or contrast does not lower it).
const float kPatchSide = 32.f;
// Above this likeness the face has only moved since its last fit (camera
// noise alone lowers it by a few thousandths): its landmarks move with it,
// and a fit would place them where they already are.
const float kOnlyMoved = 0.99f;

// Only a face whose fit settled is remembered: its landmarks are then as
// good as the next fits would make them, where those of a fit that ran out
// of passes would be carried along unfinished.
void ofxFaceTracker::Core::keepPatch(const Box& fitted) {
    const cv::Rect r = toPixels(fitted) & cv::Rect(0, 0, grey.cols, grey.rows);
    patch.release();
    sinceFit = cv::Matx23f::eye();
    if (!settled || r.width < 16 || r.height < 16) return;
    const float scale = std::min(1.f, kPatchSide / fitted.side);
    cv::resize(grey(r), patch, cv::Size(std::max(8, cvRound(r.width * scale)), std::max(8, cvRound(r.height * scale))),
               0, 0, cv::INTER_AREA);
    patchFrom = r;
    cv::GaussianBlur(patch, patchSmooth, cv::Size(5, 5), 1.0);
    // The face itself: the box's corners show the wall or the street behind.
    patchMask = cv::Mat::zeros(patch.size(), CV_8U);
    cv::ellipse(patchMask, cv::Point(patch.cols / 2, patch.rows / 2), cv::Size(patch.cols / 2, patch.rows / 2), 0, 0, 360,
                cv::Scalar(255), -1);
}

namespace {
cv::Matx33d toMatx33(const cv::Matx23f& a) {
    return cv::Matx33d(a(0, 0), a(0, 1), a(0, 2), a(1, 0), a(1, 1), a(1, 2), 0, 0, 1);
}
// A resize from `from` (frame pixels) to an image of `size`, as a map of
// pixel centres: frame point to the resized image's.
cv::Matx33d resizing(const cv::Rect& from, const cv::Size& size) {
    const double kx = (double)size.width / from.width, ky = (double)size.height / from.height;
    return cv::Matx33d(kx, 0, (0.5 - from.x) * kx - 0.5, 0, ky, (0.5 - from.y) * ky - 0.5, 0, 0, 1);
}
// The correlation coefficient of two pictures of one size, over the pixels
// the mask marks.
double correlation(const cv::Mat& a, const cv::Mat& b, const cv::Mat& mask) {
    double sa = 0, sb = 0, saa = 0, sbb = 0, sab = 0;
    int n = 0;
    for (int y = 0; y < a.rows; y++) {
        const uchar* pa = a.ptr<uchar>(y);
        const uchar* pb = b.ptr<uchar>(y);
        const uchar* m = mask.ptr<uchar>(y);
        for (int x = 0; x < a.cols; x++)
            if (m[x]) {
                sa += pa[x];
                sb += pb[x];
                saa += pa[x] * pa[x];
                sbb += pb[x] * pb[x];
                sab += pa[x] * pb[x];
                n++;
            }
    }
    if (n == 0) return 0;
    const double va = saa - sa * sa / n, vb = sbb - sb * sb / n;
    return va > 0 && vb > 0 ? (sab - sa * sb / n) / std::sqrt(va * vb) : 0;
}
}  // namespace

bool ofxFaceTracker::Core::motion(cv::Matx23f& toNow, float& likeness) {
    toNow = sinceFit;
    likeness = 0;
    if (patch.empty()) return false;
    // Where the face's box of the last fit was in the last frame, and how
    // large; room around it for a step of 40 % of the face's size.
    const cv::Point2f centre =
        applied(sinceFit, cv::Point2f(patchFrom.x + patchFrom.width * 0.5f, patchFrom.y + patchFrom.height * 0.5f));
    const float grown = std::sqrt(std::fabs(sinceFit(0, 0) * sinceFit(1, 1) - sinceFit(0, 1) * sinceFit(1, 0)));
    const float side = patchFrom.width * grown, room = side * 0.4f;
    cv::Rect area(cvRound(centre.x - side * 0.5f - room), cvRound(centre.y - side * 0.5f - room), cvRound(side + 2 * room),
                  cvRound(side + 2 * room));
    area &= cv::Rect(0, 0, grey.cols, grey.rows);
    if (area.empty()) return false;
    // The search area at the scale at which the face is as large as its
    // picture.
    const float scale = (float)patch.cols / std::max(1.f, side);
    const cv::Size size(cvRound(area.width * scale), cvRound(area.height * scale));
    if (size.width < patch.cols + 2 || size.height < patch.rows + 2) return false;
    cv::resize(grey(area), searchArea, size, 0, 0, cv::INTER_AREA);
    // From the picture's pixels to the search area's, as the face stood in
    // the last frame.
    const cv::Matx33d fromPatch = resizing(patchFrom, patch.size()).inv();
    const cv::Matx33d toArea = resizing(area, size);
    cv::Matx33d w = toArea * toMatx33(sinceFit) * fromPatch;
    // Its place now: the picture, turned as the face stood, matched over
    // the area.
    const cv::Point2d mid((patch.cols - 1) * 0.5, (patch.rows - 1) * 0.5);
    cv::Matx23d upright(w(0, 0), w(0, 1), 0, w(1, 0), w(1, 1), 0);
    const cv::Point2d midTurned = applied(upright, mid);
    upright(0, 2) = mid.x - midTurned.x;
    upright(1, 2) = mid.y - midTurned.y;
    cv::warpAffine(patch, turned, upright, patch.size(), cv::INTER_LINEAR, cv::BORDER_REPLICATE);
    cv::matchTemplate(searchArea, turned, match, cv::TM_CCOEFF_NORMED);
    double best;
    cv::Point at;
    cv::minMaxLoc(match, nullptr, &best, nullptr, &at);
    if (best < 0.6) return false;
    // The warp that puts the picture's middle where the turned picture's
    // middle matched (the turn keeps the middle in place), then aligned.
    w(0, 2) = at.x + mid.x - (w(0, 0) * mid.x + w(0, 1) * mid.y);
    w(1, 2) = at.y + mid.y - (w(1, 0) * mid.x + w(1, 1) * mid.y);
    cv::Mat warp = (cv::Mat_<float>(2, 3) << w(0, 0), w(0, 1), w(0, 2), w(1, 0), w(1, 1), w(1, 2));
    try {
        cv::findTransformECC(patch, searchArea, warp, cv::MOTION_AFFINE,
                                   cv::TermCriteria(cv::TermCriteria::COUNT | cv::TermCriteria::EPS, 20, 1e-3),
                                   cv::noArray(), 1);
    } catch (const cv::Exception&) {
        return false;  // the two pictures do not align (the face left the area, or it is all one grey)
    }
    // How alike the face is, aligned, inside the ellipse of its box.
    cv::warpAffine(searchArea, back, warp, patch.size(), cv::INTER_LINEAR | cv::WARP_INVERSE_MAP, cv::BORDER_REPLICATE);
    cv::GaussianBlur(back, back, cv::Size(5, 5), 1.0);
    likeness = (float)correlation(patchSmooth, back, patchMask);
    const cv::Matx33d a = toArea.inv() * toMatx33(cv::Matx23f(warp.ptr<float>())) * fromPatch.inv();
    toNow = cv::Matx23f((float)a(0, 0), (float)a(0, 1), (float)a(0, 2), (float)a(1, 0), (float)a(1, 1), (float)a(1, 2));
    return true;
}

std::vector<cv::Point2f> ofxFaceTracker::Core::fit(Box start, const std::vector<cv::Point2f>* from) {
    std::vector<cv::Point2f> pts(68), next;
    // Holding: the points of the last frame, moved with the face, are the
    // pass before the first, so a face that has not changed since then is
    // placed by that one pass; a face that turned, tilted or changed its
    // size gets the further passes.
    const bool held = from && from->size() == 68;
    if (held) pts = *from;
    const int passes = std::max(1, settings.iterations);
    Box box = start;
    settled = false;
    for (int pass = 0; pass < passes && !settled; pass++) {
        predictor.place(grey, toPixels(box), next);
        counts.passes++;
        float moved = 0;
        const bool measured = pass > 0 || held;
        if (measured)
            for (int i = 0; i < 68; i++) moved += std::hypot(next[i].x - pts[i].x, next[i].y - pts[i].y);
        pts.swap(next);
        const Box nextBox = fromPoints(pts);
        // Settled means the points moved less than 1 % of the face size (and
        // never asks for less than a pixel: the model's points jitter by
        // about that between passes). The model gives the same points for
        // the same box, so a pass whose landmarks span the box it started
        // from (to that margin) is also settled: another pass would start
        // from that box again.
        const float margin = std::max(1.f, 0.01f * nextBox.side);
        const bool sameBox = std::fabs(nextBox.cx - box.cx) < margin && std::fabs(nextBox.cy - box.cy) < margin &&
                             std::fabs(nextBox.side - box.side) < margin;
        box = nextBox;
        settled = sameBox || (measured && moved / 68.f < margin);
    }
    return pts;
}

// A fit accepted: held from the next frame on, and remembered as it looks.
ofxFaceTracker::Result ofxFaceTracker::Core::hold(const std::vector<cv::Point2f>& pts, const cv::Rect* seen) {
    last = pts;
    holding = true;
    const Box b = fromPoints(last);
    if (seen) learnSeat(*seen, b);
    if (!settings.holdByDetector) keepPatch(b);
    return published(last);
}

ofxFaceTracker::Result ofxFaceTracker::Core::track(const cv::Mat& frame) {
    Result r;
    if (!loaded || frame.empty() || frame.depth() != CV_8U) return r;
    if (!toGrey(frame, grey)) return r;

    if (holding) counts.held++;
    // The landmarks a lost face held from them was expected at: a search in
    // the same frame that finds a face there has found the face held again.
    std::vector<cv::Point2f> expected;
    if (holding && !settings.holdByDetector) {
        // Hold from the landmarks: move the last shape with the face. A face
        // that has only moved since its last fit (its picture the same,
        // moved, larger or smaller, turned) keeps its landmarks, moved with
        // it, without a fit: its picture is the confirmation, once the
        // detector has seen the face again after the search that found it.
        // A face that changed is confirmed by the detector where the moved
        // shape expects it, then fitted from the moved shape, so that a face
        // the detector cannot see costs no fit. A check that fails is not
        // yet a lost face: when the detector sees the face nearby, where the
        // moved shape expects it, the fit goes ahead from the moved shape
        // (and the face's seat is measured anew); a face seen elsewhere
        // nearby is fitted from the detector's box; none, and the cycle
        // searches the whole frame, where a face found where the moved shape
        // expects it is again the face held.
        cv::Matx23f toNow;
        float likeness;
        const bool matched = motion(toNow, likeness);
        const std::vector<cv::Point2f> moved = transformed(toNow, last);
        const Box there = fromPoints(moved);
        if (matched && likeness >= kOnlyMoved && seenAgain && holdable(there)) {
            sinceFit = toNow;
            counts.moved++;
            return published(moved);
        }
        cv::Rect face;
        if (stillAFace(there)) {
            seenAgain = true;
            return hold(fit(there, &moved), nullptr);
        }
        counts.unconfirmed++;
        if (lookNear(there, face)) {
            seenAgain = true;
            if (agrees(face, there)) return hold(fit(there, &moved), &face);
            return hold(fit(fromHaar(face)), &face);
        }
        expected = moved;
    } else if (holding) {
        // Held by the detector: it looks for the face near its last
        // landmarks before the fit. If the face the detector sees lies
        // within `tolerance` of where the last landmarks put it, the fit
        // starts from the last landmarks; otherwise from the detector's box.
        Box prev = fromPoints(last);
        cv::Rect face;
        if (lookNear(prev, face)) {
            Box seen = fromHaar(face);
            float tol = std::max(0.f, settings.tolerance) * prev.side;
            bool steady = std::hypot(seen.cx - prev.cx, seen.cy - prev.cy) <= tol &&
                          std::fabs(seen.side - prev.side) <= tol;
            return hold(fit(steady ? prev : seen), &face);
        }
        counts.unconfirmed++;
    }

    holding = false;
    seenAgain = false;
    cv::Rect face;
    if (!search(face)) return r;
    if (!expected.empty()) {
        const Box there = fromPoints(expected);
        seenAgain = agrees(face, there);
        if (seenAgain) return hold(fit(there, &expected), &face);
    }
    return hold(fit(fromHaar(face)), &face);
}

ofxFaceTracker::Result ofxFaceTracker::Core::published(const std::vector<cv::Point2f>& pts) {
    Result r;
    r.found = true;
    r.points.reserve(POINT_COUNT);
    for (int i = 0; i < 68; i++)
        if (i != 60 && i != 64) r.points.emplace_back(pts[i].x, pts[i].y);
    return r;
}

// ---------------------------------------------------------------------------

ofxFaceTracker::ofxFaceTracker() : core_(new Core) {}

ofxFaceTracker::~ofxFaceTracker() = default;

void ofxFaceTracker::setup() {
    core_->load();
    published_ = Result();
}

bool ofxFaceTracker::isLoaded() const { return core_->loaded; }

ofxFaceTracker::Result ofxFaceTracker::trackFrame(const cv::Mat& image) {
    Result r;
    // The whole cycle, OpenCV's detector included, runs in the calling
    // thread (the worker's, in the threaded tracker): one core does it well
    // within a camera frame, where spread over OpenCV's pool it would cost
    // several times the CPU. While it runs, OpenCV keeps other threads'
    // parallel loops in their own threads too (see ofCvInThisThread.h).
    ofCvInThisThread([&] { r = core_->track(image); });
    return r;
}
void ofxFaceTracker::applySettings(const Settings& settings) { core_->settings = settings; }
void ofxFaceTracker::dropFace() { core_->holding = false; }

bool ofxFaceTracker::update(cv::Mat image) {
    published_ = trackFrame(image);
    return published_.found;
}

ofVec2f ofxFaceTracker::getImagePoint(int i) const {
    if (i < 0 || i >= (int)published_.points.size()) return ofVec2f();
    return published_.points[i];
}

int ofxFaceTracker::indexFrom68(int i68) {
    if (i68 < 0 || i68 >= 68 || i68 == 60 || i68 == 64) return -1;
    if (i68 < 60) return i68;
    if (i68 < 64) return i68 - 1;
    return i68 - 2;
}

std::vector<int> ofxFaceTracker::getFeatureIndices(Feature feature) {
    auto range = [](int a, int b) {
        std::vector<int> v;
        for (int i = a; i <= b; i++) v.push_back(i);
        return v;
    };
    switch (feature) {
        case LEFT_EYEBROW: return range(17, 21);
        case RIGHT_EYEBROW: return range(22, 26);
        case LEFT_EYE: return range(36, 41);
        case RIGHT_EYE: return range(42, 47);
        case LEFT_JAW: return range(0, 8);
        case RIGHT_JAW: return range(8, 16);
        case JAW: return range(0, 16);
        case OUTER_MOUTH: return range(48, 59);
        case INNER_MOUTH: return {48, 60, 61, 62, 54, 63, 64, 65};
        case NOSE_BRIDGE: return range(27, 30);
        case NOSE_BASE: return range(31, 35);
        case FACE_OUTLINE: {
            std::vector<int> v = range(0, 16);
            for (int i = 26; i >= 17; i--) v.push_back(i);
            return v;
        }
        case ALL_FEATURES: return range(0, 65);
    }
    return {};
}

bool ofxFaceTracker::isFeatureClosed(Feature feature) {
    return feature == LEFT_EYE || feature == RIGHT_EYE || feature == OUTER_MOUTH || feature == INNER_MOUTH ||
           feature == FACE_OUTLINE;
}

ofPolyline ofxFaceTracker::getImageFeature(Feature feature) const {
    ofPolyline line;
    if (!published_.found || published_.points.size() != POINT_COUNT) return line;
    for (int i : getFeatureIndices(feature)) line.addVertex(published_.points[i]);
    if (isFeatureClosed(feature)) line.close();
    return line;
}

void ofxFaceTracker::setAttempts(int attempts) { core_->settings.attempts = attempts; }
void ofxFaceTracker::setIterations(int iterations) { core_->settings.iterations = iterations; }
void ofxFaceTracker::setTolerance(float tolerance) { core_->settings.tolerance = tolerance; }
void ofxFaceTracker::setHaarMinSize(float minSize) { core_->settings.haarMinSize = minSize; }
void ofxFaceTracker::setHoldByDetector(bool on) { core_->settings.holdByDetector = on; }
void ofxFaceTracker::reset() { core_->holding = false; }
ofxFaceTracker::HoldCounts ofxFaceTracker::getHoldCounts() const { return core_->counts; }

const std::vector<cv::Vec3i>& ofxFaceTracker::getTriangles() const { return core_->triangles; }
const std::vector<cv::Vec2i>& ofxFaceTracker::getConnections() const { return core_->connections; }

void ofxFaceTracker::draw(bool drawLabels) const {
    if (!published_.found || published_.points.size() != POINT_COUNT) return;
    ofPushStyle();
    ofNoFill();
    static const Feature outlines[] = {LEFT_EYEBROW, RIGHT_EYEBROW, LEFT_EYE,    RIGHT_EYE, JAW,
                                       OUTER_MOUTH,  INNER_MOUTH,   NOSE_BRIDGE, NOSE_BASE};
    for (Feature f : outlines) getImageFeature(f).draw();
    if (drawLabels)
        for (int i = 0; i < POINT_COUNT; i++)
            ofDrawBitmapString(ofToString(i), published_.points[i].x, published_.points[i].y);
    ofPopStyle();
}
