/*
 * Moves pictures between files, memory and the renderer. The pixels in memory are the master copy:
 * load and save translate them from and to FreeImage bitmaps, and the texture only mirrors them
 * for drawing. Each method that alters the pixels ends in changed(), which gives them a new
 * content id and settles which texture slot they use. draw then bundles pixels, slot and id for
 * the current renderer, so loading needs no OpenGL context.
 */
#include "ofImage.h"

#include <FreeImage.h>

#include <algorithm>
#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include <tiffio.h>
#include <fstream>

#include "ofGraphics.h"
#include "ofLog.h"
#include "ofTexture.h"
#include "ofUtils.h"

namespace {

// Numbers are handed out across all images and start at 1. The atomic increment keeps two threads
// from getting the same one.
uint64_t nextContentId() {
    static std::atomic<uint64_t> counter{0};
    return ++counter;
}

// FreeImage reports why a codec failed through a global callback; the last
// message is kept for the log line of the failing call.
std::string& lastFreeImageMessage() {
    // One message per thread, so a failure on one thread can't turn up in another's log line.
    // Callers clear it before the FreeImage call whose failure they want to explain.
    static thread_local std::string message;
    return message;
}

void freeImageMessage(FREE_IMAGE_FORMAT, const char* message) {
    lastFreeImageMessage() = message ? message : "";
}

// FreeImage asks libtiff for EXIF tags this libtiff does not know, and
// libtiff reports each as an error on standard error: dozens of lines per
// grey face image, 130,000 at every start. Those say nothing about the file;
// every other libtiff message goes to the log.
void tiffMessage(const char* module, const char* format, va_list args) {
    // Longer messages are cut to 1023 characters; vsnprintf terminates the text either way.
    char text[1024];
    std::vsnprintf(text, sizeof text, format, args);
    if (std::strstr(text, "unknown tag") || std::strstr(text, "Unknown field with tag")) return;
    ofLogWarning("libtiff") << (module ? module : "") << ": " << text;
}

// Both libraries keep their handlers process-wide, so one installation is enough. load, save and
// resize call this before they use FreeImage.
void initFreeImage() {
    static bool done = false;
    if (!done) {
        FreeImage_SetOutputMessage(freeImageMessage);
        TIFFSetErrorHandler(tiffMessage);
        TIFFSetWarningHandler(tiffMessage);
        done = true;
    }
}

struct DibDeleter {
    void operator()(FIBITMAP* d) const {
        if (d) FreeImage_Unload(d);
    }
};
using Dib = std::unique_ptr<FIBITMAP, DibDeleter>;

// Brings any FreeImage bitmap to 8-bit grey, 24-bit or 32-bit so that the
// copy into ofPixels only has three cases.
Dib toStandard(Dib dib) {
    // The function owns its argument: a conversion yields a new bitmap and the old one is freed on
    // return. A failed conversion gives a null Dib, which the caller must check.
    FREE_IMAGE_TYPE type = FreeImage_GetImageType(dib.get());
    if (type != FIT_BITMAP) {
        switch (type) {
        case FIT_RGB16: case FIT_RGBF: return Dib(FreeImage_ConvertTo24Bits(dib.get()));
        case FIT_RGBA16: case FIT_RGBAF: return Dib(FreeImage_ConvertTo32Bits(dib.get()));
        // Other sample types, such as 16-bit grey, are stretched linearly from their own minimum
        // and maximum to 0..255: with values from 1000 to 3000, 1000 becomes 0 and 3000 becomes
        // 255. Absolute brightness is therefore not kept.
        default: return Dib(FreeImage_ConvertToStandardType(dib.get(), TRUE));
        }
    }
    unsigned bpp = FreeImage_GetBPP(dib.get());
    FREE_IMAGE_COLOR_TYPE ct = FreeImage_GetColorType(dib.get());
    if (bpp == 8 && ct == FIC_MINISBLACK) return dib;
    if (bpp == 24 || bpp == 32) return dib;
    // Takes in 1-bit and 4-bit grey and images in which 0 means white; all come out as 8-bit with
    // 0 as black.
    if (ct == FIC_MINISBLACK || ct == FIC_MINISWHITE) return Dib(FreeImage_ConvertToGreyscale(dib.get()));
    // Mostly palette images reach this point. One with transparent entries needs the fourth
    // channel, or its transparency would be lost.
    if (FreeImage_IsTransparent(dib.get())) return Dib(FreeImage_ConvertTo32Bits(dib.get()));
    return Dib(FreeImage_ConvertTo24Bits(dib.get()));
}

bool dibToPixels(FIBITMAP* dib, ofPixels& out) {
    const int w = (int)FreeImage_GetWidth(dib), h = (int)FreeImage_GetHeight(dib);
    const unsigned bpp = FreeImage_GetBPP(dib);
    // Depths other than 8, 24 and 32 give 0 channels and are refused below, before anything is
    // allocated.
    const int ch = bpp == 8 ? 1 : (bpp == 24 ? 3 : (bpp == 32 ? 4 : 0));
    if (ch == 0 || w < 1 || h < 1) return false;
    out.allocate(w, h, ch);
    for (int y = 0; y < h; ++y) {
        // FreeImage keeps rows bottom-up and colour in BGR(A) order on this platform.
        const BYTE* src = FreeImage_GetScanLine(dib, h - 1 - y);
        // Rows in ofPixels follow each other without gaps, while FreeImage pads its own to 4
        // bytes; that is why the source is fetched row by row instead of in one block.
        unsigned char* dst = out.getData() + (size_t)y * w * ch;
        if (ch == 1) {
            std::memcpy(dst, src, w);
            continue;
        }
        for (int x = 0; x < w; ++x) {
            dst[x * ch + 0] = src[x * ch + FI_RGBA_RED];
            dst[x * ch + 1] = src[x * ch + FI_RGBA_GREEN];
            dst[x * ch + 2] = src[x * ch + FI_RGBA_BLUE];
            if (ch == 4) dst[x * ch + 3] = src[x * ch + FI_RGBA_ALPHA];
        }
    }
    return true;
}

Dib pixelsToDib(const ofPixels& px, bool dropAlpha) {
    const int w = px.getWidth(), h = px.getHeight(), ch = px.getNumChannels();
    // ch remains the step through the source and outCh the step through the target. When alpha is
    // dropped, pixel 2 is read from byte 8 and written to byte 6.
    const int outCh = (ch == 4 && dropAlpha) ? 3 : ch;
    Dib dib(FreeImage_Allocate(w, h, outCh * 8));
    if (!dib) return dib;
    if (outCh == 1) {
        // An 8-bit bitmap looks its bytes up in a palette; this ramp maps each value to itself, so
        // 90 means grey 90.
        RGBQUAD* pal = FreeImage_GetPalette(dib.get());
        for (int i = 0; i < 256 && pal; ++i) pal[i].rgbRed = pal[i].rgbGreen = pal[i].rgbBlue = (BYTE)i;
    }
    for (int y = 0; y < h; ++y) {
        BYTE* dst = FreeImage_GetScanLine(dib.get(), h - 1 - y);
        const unsigned char* src = px.getData() + (size_t)y * w * ch;
        if (outCh == 1) {
            std::memcpy(dst, src, w);
            continue;
        }
        for (int x = 0; x < w; ++x) {
            dst[x * outCh + FI_RGBA_RED] = src[x * ch + 0];
            dst[x * outCh + FI_RGBA_GREEN] = src[x * ch + 1];
            dst[x * outCh + FI_RGBA_BLUE] = src[x * ch + 2];
            if (outCh == 4) dst[x * outCh + FI_RGBA_ALPHA] = src[x * ch + 3];
        }
    }
    return dib;
}

}  // namespace

ofImage::ofImage() = default;
ofImage::ofImage(const std::string& path) { load(path); }
// A copy takes the pixels but shares the texture slot and content id, so both images can draw from
// one upload until either of them changes.
ofImage::ofImage(const ofImage& o)
    : pixels_(o.pixels_), contentId_(o.contentId_), source_(o.source_), useTexture_(o.useTexture_),
      texture_(o.texture_) {}
ofImage& ofImage::operator=(const ofImage& o) {
    if (this != &o) {
        pixels_ = o.pixels_;
        contentId_ = o.contentId_;
        source_ = o.source_;
        useTexture_ = o.useTexture_;
        texture_ = o.texture_;
    }
    return *this;
}
ofImage::ofImage(ofImage&& o) noexcept
    : pixels_(std::move(o.pixels_)), contentId_(o.contentId_), source_(std::move(o.source_)),
      useTexture_(o.useTexture_), texture_(std::move(o.texture_)) {
    // A moved-from object need not be empty by itself; clearing it makes sure that draw on the old
    // image does nothing.
    o.pixels_.clear();
    o.contentId_ = 0;
}
ofImage& ofImage::operator=(ofImage&& o) noexcept {
    // Without this test, moving an image onto itself would end with its own pixels cleared.
    if (this != &o) {
        pixels_ = std::move(o.pixels_);
        contentId_ = o.contentId_;
        source_ = std::move(o.source_);
        useTexture_ = o.useTexture_;
        texture_ = std::move(o.texture_);
        o.pixels_.clear();
        o.contentId_ = 0;
    }
    return *this;
}
ofImage::~ofImage() = default;

// Call this after the new pixels are in place: whether they are allocated decides if the image
// keeps a texture slot at all.
void ofImage::changed() {
    contentId_ = nextContentId();
    if (!pixels_.isAllocated()) {
        texture_ = nullptr;
        return;
    }
    // Held by this image alone: the same texture takes the new pixels at the
    // next draw, in place when the size and layout are unchanged. Shared
    // with copies (a portrait handed over by value), those may still draw
    // the old pixels, so this image gets a fresh slot. The slot exists before
    // the first draw (it makes no GL call) so that copies taken now share
    // the one upload.
    if (!texture_ || texture_.use_count() > 1) texture_ = std::make_shared<ofTexture>();
}

bool ofImage::load(const std::string& path) {
    initFreeImage();
    const std::string file = ofToDataPath(path);
    // Every failure goes through here and empties the image, so a failed load doesn't leave the
    // previous picture showing.
    auto fail = [&](const std::string& reason) {
        ofLogError("ofImage") << "cannot load \"" << file << "\": " << reason;
        clear();
        return false;
    };
    {
        std::ifstream probe(file, std::ios::binary);
        if (!probe) return fail("no such file or not readable");
        // Opening a folder can succeed on some systems, so one byte is read as well; that fails
        // for a folder and for an empty file alike.
        char c;
        if (!probe.get(c)) return fail("the file is empty or a folder");
    }
    FREE_IMAGE_FORMAT fif = FreeImage_GetFileType(file.c_str(), 0);
    // The file's content decides first; the extension only helps with formats that have no
    // recognisable signature.
    if (fif == FIF_UNKNOWN) fif = FreeImage_GetFIFFromFilename(file.c_str());
    if (fif == FIF_UNKNOWN || !FreeImage_FIFSupportsReading(fif)) return fail("not an image format that can be read");
    lastFreeImageMessage().clear();
    Dib dib(FreeImage_Load(fif, file.c_str(), 0));
    if (!dib) {
        std::string why = lastFreeImageMessage();
        return fail("cannot decode the file" + (why.empty() ? std::string() : " (" + why + ")"));
    }
    dib = toStandard(std::move(dib));
    ofPixels px;
    if (!dib || !dibToPixels(dib.get(), px)) return fail("unsupported pixel layout");
    // The old pixels are given up only after the whole file has been decoded and converted.
    pixels_.swap(px);
    changed();
    // The path is kept as the caller gave it, not as resolved against the data folder.
    source_ = path;
    return true;
}

bool ofImage::save(const std::string& path) const {
    initFreeImage();
    const std::string file = ofToDataPath(path);
    if (!pixels_.isAllocated()) {
        ofLogError("ofImage") << "cannot save \"" << file << "\": the image is empty";
        return false;
    }
    FREE_IMAGE_FORMAT fif = FreeImage_GetFIFFromFilename(file.c_str());
    if (fif != FIF_PNG && fif != FIF_TIFF && fif != FIF_JPEG) {
        ofLogError("ofImage") << "cannot save \"" << file << "\": use the extension png, tif(f) or jpg";
        return false;
    }
    // JPEG has no alpha channel, so alpha is simply left out: the colours are written as stored,
    // not blended with a background.
    Dib dib = pixelsToDib(pixels_, fif == FIF_JPEG);
    int flags = fif == FIF_JPEG ? JPEG_QUALITYGOOD : 0;
    lastFreeImageMessage().clear();
    if (!dib || !FreeImage_Save(fif, dib.get(), file.c_str(), flags)) {
        std::string why = lastFreeImageMessage();
        ofLogError("ofImage") << "cannot save \"" << file << "\": "
                              << (why.empty() ? std::string("the file cannot be written") : why);
        return false;
    }
    return true;
}

void ofImage::allocate(int w, int h, ofImageType type) {
    pixels_.allocate(w, h, type);
    // The pixels no longer come from a file, so the path is forgotten.
    source_.clear();
    changed();
}

void ofImage::clear() {
    pixels_.clear();
    source_.clear();
    changed();
}

void ofImage::resize(int w, int h) {
    // Resizing an empty image does nothing and logs nothing; a size below 1 on a real image is
    // logged and leaves it as it was.
    if (!pixels_.isAllocated() || w < 1 || h < 1) {
        if (pixels_.isAllocated()) ofLogError("ofImage") << "cannot resize to " << w << " x " << h;
        return;
    }
    // Returning here keeps the content id, so an unchanged picture doesn't count as new.
    if (w == pixels_.getWidth() && h == pixels_.getHeight()) return;
    initFreeImage();
    Dib dib = pixelsToDib(pixels_, false);
    // A null dib passes through as a null result, so the one check below covers both steps. Alpha
    // is kept, unlike for JPEG, and so is source_.
    Dib scaled(dib ? FreeImage_Rescale(dib.get(), w, h, FILTER_BICUBIC) : nullptr);
    ofPixels px;
    if (!scaled || !dibToPixels(scaled.get(), px)) {
        ofLogError("ofImage") << "cannot resize to " << w << " x " << h;
        return;
    }
    pixels_.swap(px);
    changed();
}

void ofImage::setFromPixels(const ofPixels& pixels) {
    pixels_ = pixels;
    source_.clear();
    changed();
}

void ofImage::setFromPixels(const unsigned char* data, int w, int h, ofImageType type) {
    pixels_.setFromPixels(data, w, h, type);
    source_.clear();
    changed();
}

// For callers that have written into the pixels directly: without it the content id would still be
// that of the old picture.
void ofImage::update() { changed(); }

void ofImage::draw(float x, float y) const { draw(x, y, getWidth(), getHeight()); }

void ofImage::draw(float x, float y, float w, float h) const {
    if (!pixels_.isAllocated() || !useTexture_) return;
    if (!texture_) texture_ = std::make_shared<ofTexture>();
    ofImageDraw d;
    // These are plain pointers into this image, so a renderer that records calls must copy what it
    // wants to keep beyond the call.
    d.pixels = &pixels_;
    d.texture = texture_.get();
    d.contentId = contentId_;
    d.source = source_;
    d.pixelWidth = pixels_.getWidth();
    d.pixelHeight = pixels_.getHeight();
    d.x = x; d.y = y; d.w = w; d.h = h;
    // Matrix and style are those in force now; w and h are in the matrix's units and may differ
    // from the pixel size, which stretches the picture.
    ofGetRenderer().drawImage(d, ofGetCurrentMatrix(), ofGetStyle());
}
