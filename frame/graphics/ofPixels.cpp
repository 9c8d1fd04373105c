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

void ofPixels::rotate90To(ofPixels& dst, int nClockwise) const {
    int n = ((nClockwise % 4) + 4) % 4;
    if (!isAllocated()) {
        dst.clear();
        return;
    }
    if (n == 0) {
        if (&dst != this) dst = *this;
        return;
    }
    const int w = width_, h = height_, ch = channels_;
    ofPixels out;
    if (n == 2) out.allocate(w, h, ch);
    else out.allocate(h, w, ch);
    const unsigned char* s = data_.data();
    unsigned char* d = out.data_.data();
    const int ow = out.width_;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            int dx, dy;
            if (n == 1) { dx = h - 1 - y; dy = x; }
            else if (n == 2) { dx = w - 1 - x; dy = h - 1 - y; }
            else { dx = y; dy = w - 1 - x; }
            std::memcpy(d + ((std::size_t)dy * ow + dx) * ch, s + ((std::size_t)y * w + x) * ch, ch);
        }
    }
    dst.swap(out);
}
