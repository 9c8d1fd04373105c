#pragma once
// A 66-landmark face tracker.
//
// Inside: OpenCV's frontal-face cascade (the LBP one) finds faces, and dlib's
// 68-point regression-tree model ("model/face2.tracker" in the data folder),
// run by our own LandmarkCascade, places the landmarks. The 68 points become
// our 66 by leaving out the two inner mouth corners (68-point indices 60 and
// 64) and renumbering the rest, so 0-16 jaw, 17-21 and 22-26 eyebrows, 27-30
// nose bridge, 31-35 nose base, 36-41 and 42-47 eyes, 48-59 outer mouth,
// 60-65 inner mouth (top three, then bottom three).
//
// One tracking cycle, on a grey copy of the frame:
//  - Holding a face: the last landmarks are moved with the face. Its grey
//    picture at the last fit is found again around where it was in the
//    last frame (a template match at a small scale, then aligned in place,
//    size and turn to a tenth of a pixel). A face whose picture has only
//    moved (aligned, as alike as camera noise allows) keeps its landmarks,
//    moved with it, without a fit: its picture confirms it, once the
//    detector has seen it again after the search that found it. A face that
//    changed (it talks, turns away, the light changes) is confirmed by the
//    detector: around the place and size at which it saw this very face,
//    give or take `tolerance` (a small fraction of a search); the fit then
//    starts from the moved landmarks. A check that fails is not yet a lost
//    face: the detector looks nearby, and a face it sees where the moved
//    landmarks expect one (within `tolerance`) is fitted from them; a face
//    elsewhere nearby is fitted from the detector's box; no face there, and
//    the cycle searches (below) in the same frame. Only a fit that settled
//    (below) is carried in that way.
//  - Held by the detector instead (setHoldByDetector(true)): it looks for
//    the face in a window around its last landmarks (twice the face size,
//    faces of 0.75 to 1.35 times its size, never below haarMinSize); if it
//    is not there, the cycle searches. If the face the detector sees lies
//    within `tolerance` of where the last landmarks put it, the fit starts
//    from the last landmarks; otherwise from the detector's box.
//  - Searching: the detector scans the whole frame for faces of at least
//    haarMinSize pixels, up to `attempts` times with ever more patient
//    settings, and the face the detector is surest of is fitted.
//  - The fit runs up to `iterations` passes: each pass places the landmarks
//    in a box taken from the previous pass's landmarks (holding: the first
//    from the moved last landmarks), and the passes stop early once the
//    points move less than 1 % of the face size (at least a pixel) on
//    average, or once the landmarks span the box their pass started from
//    to that margin (the next pass would start from the same box); a held
//    face that changed little is placed by one pass.
//
// The settings:
//  - attempts (1 or more, default 1): detector passes per search before the
//    cycle gives up: 1 the plain frame; 2 the frame with its contrast
//    stretched (a dim or washed-out room); 3 a finer scale step over a larger
//    copy (small or soft faces); 4 both. More attempts find harder faces
//    and cost more while nobody is there.
//  - iterations (1 or more, default 5): the most fit passes per cycle; with
//    few, a face that changed since the last frame, or a face just found,
//    is placed less closely, and a fit that did not settle is fitted again
//    in the next frame rather than carried.
//  - tolerance (default 0.1; held from the landmarks 0 to 0.5 count, a
//    larger value acts as 0.5): how far, as a fraction of the face
//    size, the face the detector sees may sit from where the landmarks put
//    it (in place, and larger or smaller) and still count as the face held.
//    Held from the landmarks: the room of the check of a face that changed,
//    and whether a face seen nearby after a failed check is fitted from the
//    moved landmarks; 0 makes nearly every check fail (a near look in every
//    such frame). Held by the detector: whether the fit starts from the
//    last landmarks rather than from the detector's box.
//  - haarMinSize (pixels of the frame, default 50; 0 = no limit): the
//    smallest face the detector looks for.
//
// The model files are read by setup(): "model/face2.tracker" (the landmark
// model), "model/face.tri" (triangles of the 66 points: one "a b c" a line)
// and "model/face.con" (outline connections: one "a b" a line); "#" starts
// a comment. A missing or unreadable file is logged with its name and the
// reason; the tracker then never finds a face.
#include <memory>
#include <vector>

#include <opencv2/core.hpp>

#include "ofPolyline.h"
#include "ofVec2f.h"

class ofxFaceTracker {
public:
    enum Feature {
        LEFT_EYEBROW = 0,
        RIGHT_EYEBROW = 1,
        LEFT_EYE = 2,
        RIGHT_EYE = 3,
        LEFT_JAW = 4,
        RIGHT_JAW = 5,
        JAW = 6,
        OUTER_MOUTH = 7,
        INNER_MOUTH = 8,
        NOSE_BRIDGE = 9,
        NOSE_BASE = 10,
        FACE_OUTLINE = 11,
        ALL_FEATURES = 12
    };
    static constexpr int POINT_COUNT = 66;

    // What one tracking cycle produces.
    struct Result {
        bool found = false;
        std::vector<ofVec2f> points;  // 66 in frame pixels when found, else empty
    };

    ofxFaceTracker();
    virtual ~ofxFaceTracker();
    ofxFaceTracker(const ofxFaceTracker&) = delete;
    ofxFaceTracker& operator=(const ofxFaceTracker&) = delete;

    // Reads the model files from the data folder and the detector from
    // OpenCV's data. Until a frame has been tracked there is no face.
    virtual void setup();
    // True when every model file was read.
    bool isLoaded() const;

    // Tracks one frame (8-bit, 1, 3 (RGB) or 4 channels) and publishes the
    // result; returns getFound().
    virtual bool update(cv::Mat image);

    // The published result.
    bool getFound() const { return published_.found; }
    const std::vector<ofVec2f>& getImagePoints() const { return published_.points; }
    ofVec2f getImagePoint(int i) const;
    // The published landmarks of one feature, in the order of its table
    // (closed for the eyes and the mouth); empty without a face.
    ofPolyline getImageFeature(Feature feature) const;
    // The landmark numbers of a feature, and whether its outline is closed.
    static std::vector<int> getFeatureIndices(Feature feature);
    static bool isFeatureClosed(Feature feature);

    // The 66-point index of a 68-point landmark (-1 for 60 and 64).
    static int indexFrom68(int i68);

    virtual void setAttempts(int attempts);
    virtual void setIterations(int iterations);
    virtual void setTolerance(float tolerance);
    virtual void setHaarMinSize(float minSize);
    // How a face once found is held: false (the default) from the last
    // landmarks, true by the detector near the face in every frame before
    // the fit (the earlier way, costlier: three to thirty times; bench_tracker
    // compares the two).
    virtual void setHoldByDetector(bool on);
    // Drops the face held: the next cycle searches the whole frame.
    virtual void reset();

    // For measurements, on a tracker without a worker: the cycles that began
    // holding a face, and those of them in which the held face was not
    // confirmed where it was expected (from the landmarks: the check after
    // the fit failed; by the detector: it saw no face near the last one), so
    // that the cycle had to look for it again; and (from the landmarks)
    // those in which the face had only moved, its landmarks moved with it
    // without a fit. And the landmark passes run, in every cycle.
    struct HoldCounts {
        long held = 0, unconfirmed = 0, moved = 0, passes = 0;
    };
    HoldCounts getHoldCounts() const;

    // The tables read from face.tri and face.con.
    const std::vector<cv::Vec3i>& getTriangles() const;
    const std::vector<cv::Vec2i>& getConnections() const;

    // Draws the published face's outlines in frame pixels in the current
    // colour, without fill; with labels also each landmark's number.
    // Nothing without a face.
    void draw(bool drawLabels = false) const;

    struct Settings {
        int attempts = 1;
        int iterations = 5;
        float tolerance = 0.1f;
        float haarMinSize = 50;
        bool holdByDetector = false;
    };

protected:
    // One tracking cycle on the core, its settings, and dropping the face
    // held; the threaded tracker's worker calls these.
    Result trackFrame(const cv::Mat& image);
    void applySettings(const Settings& settings);
    void dropFace();

    // The tracking machinery; in the threaded tracker only its worker uses it.
    class Core;
    std::unique_ptr<Core> core_;
    // Read by the main thread's getters; written only by update().
    Result published_;
};
