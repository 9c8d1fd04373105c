#pragma once
// Runs fn in the calling thread with OpenCV's own parallel loops kept in it
// too: OpenCV runs a parallel loop that starts inside another one in the
// thread that meets it. The jobs of a camera frame are small (converting,
// turning or scaling 640 x 480 pixels, a face search over a quarter of
// them); spread over every core they end a little sooner but cost several
// times the CPU, the pool's threads spinning after each of them.
#include <opencv2/core/utility.hpp>

template <class Fn>
void ofCvInThisThread(Fn&& fn) {
    struct Body : cv::ParallelLoopBody {
        Fn* fn = nullptr;
        void operator()(const cv::Range&) const override { (*fn)(); }
    } body;
    body.fn = &fn;
    cv::parallel_for_(cv::Range(0, 1), body);
}
