#include "ofPixels.h"

#include <cstring>
#include <utility>

int ofImageTypeChannels(ofImageType type) {
    switch (type) {
    case OF_IMAGE_GRAYSCALE: return 1;
    case OF_IMAGE_COLOR: return 3;
    case OF_IMAGE_COLOR_ALPHA: return 4;
    default: return 0;
    }
}

ofImageType ofImageTypeFromChannels(int channels) {
    switch (channels) {
    case 1: return OF_IMAGE_GRAYSCALE;
    case 3: return OF_IMAGE_COLOR;
    case 4: return OF_IMAGE_COLOR_ALPHA;
    default: return OF_IMAGE_UNDEFINED;
    }
}

void ofPixels::allocate(int w, int h, int channels) {
    if (w < 1 || h < 1 || channels < 1) {
        clear();
        return;
    }
    width_ = w;
    height_ = h;
    channels_ = channels;
    data_.assign((std::size_t)w * h * channels, 0);
}

void ofPixels::clear() {
    std::vector<unsigned char>().swap(data_);
    width_ = height_ = channels_ = 0;
}

void ofPixels::setFromPixels(const unsigned char* src, int w, int h, int channels) {
    allocate(w, h, channels);
    if (src && isAllocated()) std::memcpy(data_.data(), src, data_.size());
}

void ofPixels::swap(ofPixels& other) {
    data_.swap(other.data_);
    std::swap(width_, other.width_);
    std::swap(height_, other.height_);
    std::swap(channels_, other.channels_);
}

namespace {

// One quarter, half or three-quarter turn of a w x h raster of CH channels
// into a raster of the turned size. Walks the source in square tiles so that
// the rows written for one tile stay in the cache, and copies whole pixels
// of a size known at compile time.
template <int CH>
void rotateTiled(const unsigned char* s, int w, int h, unsigned char* d, int n) {
    const int tile = 32;
    const std::size_t ow = n == 2 ? (std::size_t)w : (std::size_t)h;
    for (int ty = 0; ty < h; ty += tile) {
        const int yEnd = ty + tile < h ? ty + tile : h;
        for (int tx = 0; tx < w; tx += tile) {
            const int xEnd = tx + tile < w ? tx + tile : w;
            for (int y = ty; y < yEnd; ++y) {
                const unsigned char* row = s + (std::size_t)y * w * CH;
                for (int x = tx; x < xEnd; ++x) {
                    std::size_t dx, dy;
                    if (n == 1) { dx = (std::size_t)(h - 1 - y); dy = (std::size_t)x; }
                    else if (n == 2) { dx = (std::size_t)(w - 1 - x); dy = (std::size_t)(h - 1 - y); }
                    else { dx = (std::size_t)y; dy = (std::size_t)(w - 1 - x); }
                    unsigned char* out = d + (dy * ow + dx) * CH;
                    const unsigned char* in = row + (std::size_t)x * CH;
                    for (int c = 0; c < CH; ++c) out[c] = in[c];
                }
            }
        }
    }
}

}  // namespace

void ofPixels::reshape(int w, int h, int channels) {
    // The caller overwrites every byte, so the buffer is only resized: kept
    // as it is while the byte count stays, never zero-filled for nothing.
    width_ = w;
    height_ = h;
    channels_ = channels;
    data_.resize((std::size_t)w * h * channels);
}

void ofPixels::rotate90To(ofPixels& dst, int nClockwise) const {
    int n = ((nClockwise % 4) + 4) % 4;
    if (!isAllocated()) {
        dst.clear();
        return;
    }
    if (n == 0) {
        if (&dst == this) return;
        dst.reshape(width_, height_, channels_);
        std::memcpy(dst.data_.data(), data_.data(), data_.size());
        return;
    }
    // Turning into itself needs a second buffer; every other destination
    // keeps its own while the turned shape is what it already holds.
    ofPixels scratch;
    ofPixels& out = &dst == this ? scratch : dst;
    if (n == 2) out.reshape(width_, height_, channels_);
    else out.reshape(height_, width_, channels_);
    const unsigned char* s = data_.data();
    unsigned char* d = out.data_.data();
    switch (channels_) {
    case 1: rotateTiled<1>(s, width_, height_, d, n); break;
    case 3: rotateTiled<3>(s, width_, height_, d, n); break;
    case 4: rotateTiled<4>(s, width_, height_, d, n); break;
    default: {
        // Not made by allocate(); kept for completeness.
        const int ch = channels_;
        const std::size_t ow = (std::size_t)out.width_;
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x) {
                std::size_t dx, dy;
                if (n == 1) { dx = (std::size_t)(height_ - 1 - y); dy = (std::size_t)x; }
                else if (n == 2) { dx = (std::size_t)(width_ - 1 - x); dy = (std::size_t)(height_ - 1 - y); }
                else { dx = (std::size_t)y; dy = (std::size_t)(width_ - 1 - x); }
                std::memcpy(d + (dy * ow + dx) * ch, s + ((std::size_t)y * width_ + x) * ch, ch);
            }
    }
    }
    if (&out == &scratch) dst.swap(scratch);
}
