#pragma once
#include <cstdint>

class ofPixels;

// One OpenGL texture holding an image's pixels. Images create it lazily and
// the OpenGL renderer fills it at draw time, so nothing here touches OpenGL
// while no context exists. When the context goes, every texture forgets its
// name (the context took the GL objects with it) and is uploaded afresh
// should a new context draw it.
class ofTexture {
public:
    ofTexture();
    ~ofTexture();
    ofTexture(const ofTexture&) = delete;
    ofTexture& operator=(const ofTexture&) = delete;

    // Uploads the pixels unless this texture already holds that content
    // (same contentId). Pixels of the size and layout already held overwrite
    // the texels in place; anything else (re)defines the texture's storage.
    // Needs a current context; returns false without one or for empty
    // pixels.
    bool loadData(const ofPixels& pixels, uint64_t contentId);
    // The GL name, 0 while nothing is uploaded.
    unsigned int getTextureId() const { return id_; }
    bool isAllocated() const { return id_ != 0; }
    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    // Drops the GL object (deleted if the context is still current).
    void release();

    // Called by the frame just before the context is destroyed.
    static void releaseAll();
    // The number of textures with a GL object; for tests and diagnostics.
    static int liveCount();
    // How many times a texture's storage has been (re)defined, over all
    // textures; for tests and diagnostics.
    static long storageCount();

private:
    unsigned int id_ = 0;
    int width_ = 0, height_ = 0, channels_ = 0;
    uint64_t contentId_ = 0;
};
