#include "ofTexture.h"

#include <GL/glew.h>

#include <set>

#include "ofGraphics.h"
#include "ofPixels.h"

namespace {
// Every texture that holds a GL name, so the frame can drop them all while
// the context is still current. Main thread only, like all drawing.
long storageDefinitions = 0;  // glTexImage2D calls, main thread only

std::set<ofTexture*>& liveTextures() {
    static std::set<ofTexture*>* s = new std::set<ofTexture*>;  // outlives static images
    return *s;
}
}  // namespace

ofTexture::ofTexture() = default;
ofTexture::~ofTexture() { release(); }

void ofTexture::release() {
    if (id_ != 0 && ofGraphicsHasContext()) glDeleteTextures(1, &id_);
    id_ = 0;
    contentId_ = 0;
    width_ = height_ = channels_ = 0;
    liveTextures().erase(this);
}

bool ofTexture::loadData(const ofPixels& px, uint64_t contentId) {
    if (!ofGraphicsHasContext() || !px.isAllocated()) return false;
    if (id_ != 0 && contentId_ == contentId) return true;
    GLenum format;
    switch (px.getNumChannels()) {
    case 1: format = GL_LUMINANCE; break;
    case 3: format = GL_RGB; break;
    case 4: format = GL_RGBA; break;
    default: return false;
    }
    const bool fresh = id_ == 0;
    // Same size and layout as the texture holds: overwrite its texels in
    // place. A new size or layout (or a first upload) defines the storage.
    const bool sameShape = !fresh && width_ == px.getWidth() && height_ == px.getHeight() &&
                           channels_ == px.getNumChannels();
    if (fresh) {
        glGenTextures(1, &id_);
        liveTextures().insert(this);
    }
    glBindTexture(GL_TEXTURE_2D, id_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (fresh) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    if (sameShape) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, px.getWidth(), px.getHeight(), format, GL_UNSIGNED_BYTE,
                        px.getData());
    } else {
        const GLint internal =
            px.getNumChannels() == 4 ? GL_RGBA8 : (px.getNumChannels() == 1 ? GL_LUMINANCE8 : GL_RGB8);
        glTexImage2D(GL_TEXTURE_2D, 0, internal, px.getWidth(), px.getHeight(), 0, format, GL_UNSIGNED_BYTE,
                     px.getData());
        storageDefinitions++;
    }
    width_ = px.getWidth();
    height_ = px.getHeight();
    channels_ = px.getNumChannels();
    contentId_ = contentId;
    return true;
}

void ofTexture::releaseAll() {
    // release() erases from the set, so walk a copy.
    std::set<ofTexture*> all = liveTextures();
    for (ofTexture* t : all) t->release();
}

int ofTexture::liveCount() { return (int)liveTextures().size(); }

long ofTexture::storageCount() { return storageDefinitions; }
