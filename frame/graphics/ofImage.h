#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "ofPixels.h"
#include "ofVec3f.h"

class ofTexture;

// An 8-bit image: pixels in memory plus, for drawing, a texture that is
// uploaded lazily at the first draw after a change. Loading and pixel work
// need no OpenGL context. Copies have value semantics (each owns its pixels)
// and share the uploaded texture until one of them changes, so handing an
// image around by value costs no re-upload.
class ofImage {
public:
    ofImage();
    explicit ofImage(const std::string& path);
    ofImage(const ofImage& other);
    ofImage& operator=(const ofImage& other);
    ofImage(ofImage&& other) noexcept;
    ofImage& operator=(ofImage&& other) noexcept;
    ~ofImage();

    // Reads a file (path relative to the data folder) in any format FreeImage
    // reads. Grey 8-bit files load as 1 channel, colour as RGB, colour with
    // alpha as RGBA; palettes, 1/4-bit and 16-bit data become 8-bit. On
    // failure the file name and the reason are logged at error level, the
    // image is left empty and false is returned.
    bool load(const std::string& path);
    bool loadImage(const std::string& path) { return load(path); }
    // Writes PNG, TIFF or JPEG, chosen by the extension (relative to the
    // data folder). JPEG drops an alpha channel. Logs and returns false on
    // failure.
    bool save(const std::string& path) const;
    bool saveImage(const std::string& path) const { return save(path); }

    // Zero-filled w x h pixels of the given layout.
    void allocate(int w, int h, ofImageType type);
    // Empties the image (no pixels, nothing to draw).
    void clear();
    // Resamples to w x h with a bicubic filter; the aspect ratio is not kept.
    void resize(int w, int h);

    void setFromPixels(const ofPixels& pixels);
    void setFromPixels(const unsigned char* data, int w, int h, ofImageType type);

    // The pixels. After writing into them, call update() so that the next
    // draw shows the change.
    ofPixels& getPixelsRef() { return pixels_; }
    const ofPixels& getPixelsRef() const { return pixels_; }
    ofPixels& getPixels() { return pixels_; }
    const ofPixels& getPixels() const { return pixels_; }

    float getWidth() const { return (float)pixels_.getWidth(); }
    float getHeight() const { return (float)pixels_.getHeight(); }
    bool isAllocated() const { return pixels_.isAllocated(); }
    ofImageType getImageType() const { return pixels_.getImageType(); }

    // The pixels have changed: they are uploaded before the next draw, into
    // the image's own texture in place while the size and layout are
    // unchanged (a texture shared with copies is left to them).
    void update();
    // Off: the image is never uploaded and draws nothing.
    void setUseTexture(bool use) { useTexture_ = use; }
    bool isUsingTexture() const { return useTexture_; }

    // Draws through the current renderer with the current matrix and colour
    // (the colour tints the image, alpha included). Without size, at the
    // image's own pixel size. An empty image draws nothing.
    void draw(float x, float y) const;
    void draw(float x, float y, float w, float h) const;
    void draw(const ofVec3f& pos, float w, float h) const { draw(pos.x, pos.y, w, h); }
    void draw(const ofVec3f& pos) const { draw(pos.x, pos.y); }

    // A number that changes whenever the pixels change and that copies share;
    // the recording renderer reports it so tests can tell images apart.
    uint64_t getContentId() const { return contentId_; }
    // The path the pixels were last loaded from ("" when made in memory).
    const std::string& getSourceName() const { return source_; }

private:
    void changed();

    ofPixels pixels_;
    uint64_t contentId_ = 0;
    std::string source_;
    bool useTexture_ = true;
    mutable std::shared_ptr<ofTexture> texture_;
};
