#pragma once
// dlib's regression-tree landmark model (a cascade of forests, as dlib's
// shape_predictor stores it), run by the tracker itself: it places the same
// points as dlib's predictor, but keeps them to a fraction of a pixel (dlib
// rounds them to whole pixels, and a face held from one frame to the next
// moves by less than that), and in half the time: the model is read into
// flat arrays, one level's splits and steps lying together, so a level costs
// what its arithmetic costs rather than a walk over a tree of small
// allocations.
#include <string>
#include <vector>

#include <dlib/geometry/vector.h>
#include <dlib/matrix.h>
#include <opencv2/core.hpp>

class LandmarkCascade {
public:
    // Reads a model file as dlib's serialize() writes a shape_predictor.
    // False with the reason in `why` when the file cannot be read or is not
    // such a model; the cascade then holds nothing.
    bool load(const std::string& file, std::string& why);
    bool empty() const { return levels_.empty(); }
    int parts() const { return (int)mean_.size() / 2; }
    int levels() const { return (int)levels_.size(); }

    // The box is the face box of the model's detector, in dlib's way: its
    // first column and row and its last (x + width - 1, y + height - 1).
    // The whole cascade from the mean face placed in the box, as dlib's
    // predictor places it (the same points, before dlib rounds them to
    // whole pixels).
    void place(const cv::Mat& grey, const cv::Rect& box, std::vector<cv::Point2f>& points) const;

private:
    struct Level {
        int trees = 0, splits = 0, leaves = 0;  // splits and leaves per tree
        // Per feature pixel: the landmark it hangs on and its offset from
        // it in the mean face.
        std::vector<unsigned long> anchor;
        std::vector<dlib::vector<float, 2>> delta;
        // Per tree and split: the two feature pixels compared and the
        // threshold; per tree and leaf: one step of the shape.
        std::vector<unsigned> first, second;
        std::vector<float> threshold;
        std::vector<float> steps;
    };

    dlib::matrix<float, 0, 1> mean_;  // x0 y0 x1 y1 ...: the mean face, in box units (0 to 1)
    std::vector<Level> levels_;
};
