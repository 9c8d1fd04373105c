#pragma once
// Runs fn in the calling thread with OpenCV's own parallel loops kept in it
// too: OpenCV runs a parallel loop that starts inside another one in the
// thread that meets it. The jobs of a camera frame are small (converting,
// turning or scaling 640 x 480 pixels, a face search over a quarter of
// them); spread over every core they end a little sooner but cost several
// times the CPU, the pool's threads spinning after each of them.
//
// OpenCV's mark for "inside a parallel loop" is one flag for the whole
// process (cv::parallel_for_ in OpenCV 4), not one per thread. So:
//  - while fn runs, every other thread's OpenCV calls run in their own
//    thread as well: while the face tracker's worker is inside, the main
//    thread's conversions and scalings use one core too;
//  - the flag is cleared by the loop that set it. If another thread was
//    already inside a parallel loop when fn began, fn's calls stay in this
//    thread only until that loop ends; after it they spread over OpenCV's
//    pool again.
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
