#pragma once
#include <cstddef>
#include <vector>

// The layouts an image can have: grey (1 channel), RGB (3 channels, in that
// order) and RGBA (4 channels).
enum ofImageType {
    OF_IMAGE_GRAYSCALE = 1,
    OF_IMAGE_COLOR = 3,
    OF_IMAGE_COLOR_ALPHA = 4,
    OF_IMAGE_UNDEFINED = 0
};

// The channel count of a layout, and the layout of a channel count
// (OF_IMAGE_UNDEFINED for anything but 1, 3 and 4).
int ofImageTypeChannels(ofImageType type);
ofImageType ofImageTypeFromChannels(int channels);

// An 8-bit raster in memory, rows top to bottom, tightly packed
// (row step = width * channels) and always continuous. A copy owns its own
// bytes.
class ofPixels {
public:
    ofPixels() = default;

    // Makes room for w x h pixels of the given channel count (1, 3 or 4),
    // zero-filled. A width, height or channel count below 1 leaves it empty.
    void allocate(int w, int h, int channels);
    void allocate(int w, int h, ofImageType type) { allocate(w, h, ofImageTypeChannels(type)); }
    // Empties it (no pixels, size 0).
    void clear();
    bool isAllocated() const { return !data_.empty(); }

    // Copies w x h pixels of the given channel count from tightly packed rows.
    void setFromPixels(const unsigned char* src, int w, int h, int channels);
    void setFromPixels(const unsigned char* src, int w, int h, ofImageType type) {
        setFromPixels(src, w, h, ofImageTypeChannels(type));
    }

    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    int getNumChannels() const { return channels_; }
    int getBytesPerChannel() const { return 1; }
    int getBytesPerPixel() const { return channels_; }
    ofImageType getImageType() const { return ofImageTypeFromChannels(channels_); }
    // Bytes in all (width * height * channels).
    std::size_t size() const { return data_.size(); }

    // The first byte of the top row; nullptr when empty.
    unsigned char* getData() { return data_.empty() ? nullptr : data_.data(); }
    const unsigned char* getData() const { return data_.empty() ? nullptr : data_.data(); }
    unsigned char* getPixels() { return getData(); }
    const unsigned char* getPixels() const { return getData(); }

    // The byte of channel c of pixel (x, y); no range test.
    unsigned char& at(int x, int y, int c = 0) { return data_[((std::size_t)y * width_ + x) * channels_ + c]; }
    unsigned char at(int x, int y, int c = 0) const { return data_[((std::size_t)y * width_ + x) * channels_ + c]; }

    void swap(ofPixels& other);

    // Writes into dst this raster turned by n quarter turns clockwise (n taken
    // modulo 4, so -1 is a counter-clockwise turn); dst gets the turned size.
    // dst keeps its buffer while it already has the turned size (a camera
    // frame turned every frame allocates nothing). dst may be this raster
    // itself.
    void rotate90To(ofPixels& dst, int nClockwise) const;

private:
    // Sets the size without clearing the bytes; for callers that overwrite
    // them all.
    void reshape(int w, int h, int channels);

    std::vector<unsigned char> data_;
    int width_ = 0, height_ = 0, channels_ = 0;
};
