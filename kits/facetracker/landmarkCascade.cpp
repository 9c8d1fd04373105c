/*
 * Reads a dlib landmark model into flat per-level arrays and runs it on a grey picture to place a
 * face's landmarks. load() deserializes into locals, checks that the parts fit together and only
 * then fills the members. place() relies on those checks and indexes the arrays without any of its
 * own. It starts from the mean face and lets each level add its trees' steps to the shape the
 * level before left, so the levels must run in order.
 */
#include "landmarkCascade.h"

#include <algorithm>
#include <fstream>

#include <dlib/image_processing/shape_predictor.h>
#include <dlib/opencv/cv_image.h>
#include <dlib/serialize.h>

bool LandmarkCascade::load(const std::string& file, std::string& why) {
    // Emptied before the first check and refilled only after the last, so each early return leaves
    // an empty cascade.
    mean_.set_size(0);
    levels_.clear();
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        why = "cannot open the file";
        return false;
    }
    // The order in which dlib's serialize() writes a shape_predictor.
    int version = 0;
    dlib::matrix<float, 0, 1> mean;
    std::vector<std::vector<dlib::impl::regression_tree>> forests;
    std::vector<std::vector<unsigned long>> anchors;
    std::vector<std::vector<dlib::vector<float, 2>>> deltas;
    try {
        dlib::deserialize(version, in);
        if (version != 1) {
            why = "not a landmark model of dlib's (version " + std::to_string(version) + ")";
            return false;
        }
        // The stream has no names or offsets to seek by: each read starts where the one before
        // stopped.
        dlib::deserialize(mean, in);
        dlib::deserialize(forests, in);
        dlib::deserialize(anchors, in);
        dlib::deserialize(deltas, in);
    } catch (const std::exception& e) {
        why = std::string("not a landmark model of dlib's (") + e.what();
        while (!why.empty() && (why.back() == '\n' || why.back() == ' ')) why.pop_back();
        why += ")";
        return false;
    }
    const long n = mean.size();
    // The shape holds x and y in turn, so its length must be even; each level needs its own
    // anchors and offsets.
    if (n == 0 || n % 2 != 0 || forests.empty() || anchors.size() != forests.size() || deltas.size() != forests.size()) {
        why = "the landmark model is incomplete";
        return false;
    }
    std::vector<Level> levels(forests.size());
    for (std::size_t l = 0; l < forests.size(); l++) {
        Level& L = levels[l];
        if (anchors[l].size() != deltas[l].size() || forests[l].empty()) {
            why = "level " + std::to_string(l + 1) + " of the landmark model is incomplete";
            return false;
        }
        for (unsigned long a : anchors[l])
            if (a >= (unsigned long)(n / 2)) {
                why = "level " + std::to_string(l + 1) + " of the landmark model names a landmark it does not have";
                return false;
            }
        L.anchor = anchors[l];
        L.delta = deltas[l];
        L.trees = (int)forests[l].size();
        // The first tree sets the level's shape; a full binary tree has one leaf more than splits,
        // such as 15 splits and 16 leaves.
        L.splits = (int)forests[l][0].splits.size();
        L.leaves = L.splits + 1;
        L.first.reserve((std::size_t)L.trees * L.splits);
        L.second.reserve((std::size_t)L.trees * L.splits);
        L.threshold.reserve((std::size_t)L.trees * L.splits);
        L.steps.reserve((std::size_t)L.trees * L.leaves * n);
        for (const auto& tree : forests[l]) {
            // Every tree of a level has the same depth, each split a leaf
            // pair below it: that is how dlib trains them.
            if ((int)tree.splits.size() != L.splits || (int)tree.leaf_values.size() != L.leaves) {
                why = "level " + std::to_string(l + 1) + " of the landmark model mixes trees of different depths";
                return false;
            }
            for (const auto& s : tree.splits) {
                // A level samples one pixel per offset, so the offset count bounds both indices.
                if (s.idx1 >= L.delta.size() || s.idx2 >= L.delta.size()) {
                    why = "level " + std::to_string(l + 1) + " of the landmark model compares pixels it does not have";
                    return false;
                }
                L.first.push_back((unsigned)s.idx1);
                L.second.push_back((unsigned)s.idx2);
                L.threshold.push_back(s.thresh);
            }
            for (const auto& leaf : tree.leaf_values) {
                if (leaf.size() != n) {
                    why = "level " + std::to_string(l + 1) + " of the landmark model has steps of the wrong size";
                    return false;
                }
                L.steps.insert(L.steps.end(), &leaf(0), &leaf(0) + n);
            }
        }
    }
    mean_ = mean;
    levels_ = std::move(levels);
    return true;
}

namespace {
// dlib's rectangle includes its last column and row: x 10 with width 100 spans 10 to 109, hence
// the minus 1.
dlib::rectangle toRect(const cv::Rect& box) {
    return dlib::rectangle(box.x, box.y, box.x + box.width - 1, box.y + box.height - 1);
}
}  // namespace

void LandmarkCascade::place(const cv::Mat& grey, const cv::Rect& box, std::vector<cv::Point2f>& points) const {
    if (empty()) return points.clear();
    // A copy, because the levels change it while mean_ stays the reference each level's offsets
    // are turned and scaled from.
    dlib::matrix<float, 0, 1> shape = mean_;
    const dlib::cv_image<unsigned char> img(grey);
    const dlib::rectangle rect = toRect(box);
    const long n = shape.size();
    std::vector<float> pixels;
    for (std::size_t l = 0; l < levels_.size(); l++) {
        const Level& L = levels_[l];
        // The level's pixels, placed on the face as the shape stands now.
        dlib::impl::extract_feature_pixel_values(img, rect, shape, mean_, L.anchor, L.delta, pixels);
        // The steps go straight into the shape, but the level's pixels were sampled before, so its
        // trees all compare the same values.
        float* s = &shape(0);
        const unsigned* a = L.first.data();
        const unsigned* b = L.second.data();
        const float* th = L.threshold.data();
        const float* steps = L.steps.data();
        for (int t = 0; t < L.trees; t++, a += L.splits, b += L.splits, th += L.splits, steps += (std::size_t)L.leaves * n) {
            // Split i has its children at 2i + 1 and 2i + 2, and an index from L.splits up is a
            // leaf. With 15 splits, four steps to the second child go 2, 6, 14, 30, which is leaf
            // 15.
            int i = 0;
            while (i < L.splits) i = pixels[a[i]] - pixels[b[i]] > th[i] ? 2 * i + 1 : 2 * i + 2;
            const float* step = steps + (std::size_t)(i - L.splits) * n;
            for (long k = 0; k < n; k++) s[k] += step[k];
        }
    }
    // The shape is in box units until here; this maps it to picture pixels, left unrounded.
    const dlib::point_transform_affine toImage = dlib::impl::unnormalizing_tform(rect);
    points.resize(n / 2);
    for (long i = 0; i < n / 2; i++) {
        const dlib::vector<double, 2> p = toImage(dlib::impl::location(shape, i));
        points[i] = cv::Point2f((float)p.x(), (float)p.y());
    }
}
