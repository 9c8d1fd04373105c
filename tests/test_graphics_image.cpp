// Pixels and images: layouts, quarter turns, file formats, failures, copies.
#include <gtest/gtest.h>

#include <FreeImage.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "ofGraphics.h"
#include "ofImage.h"
#include "ofPixels.h"
#include "ofRecordingRenderer.h"
#include "ofUtils.h"
#include "support/testFolders.h"

namespace fs = std::filesystem;

namespace {

// A 3 x 2 raster whose every byte tells its pixel and channel apart.
ofPixels numbered(int w, int h, int ch) {
    ofPixels p;
    p.allocate(w, h, ch);
    // Each byte is 100 * c + 10 * y + x, so (2, 1) in channel 1 is 112. Channel 3 passes 255 and
    // wraps, (0, 0) giving 300 - 256 = 44, which still clashes with no other byte at 3 x 2. Much
    // larger rasters would repeat values.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < ch; ++c) p.at(x, y, c) = (unsigned char)(100 * c + 10 * y + x);
    return p;
}

// Gives each test a temporary folder of its own as the data root, so the bare file names used for
// loading and saving land there, while dir lets the test reach the same files directly.
class ImageFiles : public ::testing::Test {
protected:
    void SetUp() override {
        dir = tmp.path();
        ofSetDataPathRoot(dir.string() + "/");
    }
    ScopedTempDir tmp{"img"};
    fs::path dir;
};

}  // namespace

TEST(Pixels, AllocateLayoutsAndSizes) {
    ofPixels p;
    EXPECT_FALSE(p.isAllocated());
    EXPECT_EQ(p.getData(), nullptr);
    p.allocate(5, 4, OF_IMAGE_COLOR_ALPHA);
    EXPECT_EQ(p.getNumChannels(), 4);
    EXPECT_EQ(p.getBytesPerPixel(), 4);
    EXPECT_EQ(p.getBytesPerChannel(), 1);
    EXPECT_EQ(p.size(), 5u * 4 * 4);
    EXPECT_EQ(p.getImageType(), OF_IMAGE_COLOR_ALPHA);
    p.allocate(5, 4, OF_IMAGE_GRAYSCALE);
    EXPECT_EQ(p.size(), 20u);
    // A side of 0 gives up the 20 bytes held until now and leaves the raster unallocated, without
    // an error.
    p.allocate(0, 4, 3);
    EXPECT_FALSE(p.isAllocated());
    EXPECT_EQ(p.size(), 0u);
}

TEST(Pixels, SetFromPixelsCopiesAndSwapExchanges) {
    unsigned char src[6] = {1, 2, 3, 4, 5, 6};
    ofPixels a, b;
    a.setFromPixels(src, 2, 1, 3);
    // Changing the source afterwards shows that the pixels were copied and not merely pointed to.
    src[0] = 99;
    EXPECT_EQ(a.getData()[0], 1);
    b.allocate(1, 1, 1);
    a.swap(b);
    EXPECT_EQ(a.getWidth(), 1);
    EXPECT_EQ(b.getWidth(), 2);
    // The last byte of the 2 x 1 raster sits at 1 * 3 + 2 = 5, where the source held 6, so the
    // buffer moved along with the dimensions.
    EXPECT_EQ(b.at(1, 0, 2), 6);
}

TEST(Pixels, Rotate90ToTurnsByQuarterTurns) {
    // Two channels make it visible if a turn moves bytes singly and tears a pixel apart.
    const ofPixels src = numbered(3, 2, 2);
    struct Case {
        int n;
        int w, h;
        // where src pixel (0,0) and (2,1) end up
        int x00, y00, x21, y21;
    };
    // One clockwise turn sends (x, y) to (h - 1 - y, x): with h = 2, (0, 0) goes to (1, 0) and (2,
    // 1) to (0, 2). The count wraps at four in both directions, so -1 has the same row as 3, and 5
    // the same as 1.
    const Case cases[] = {
        {0, 3, 2, 0, 0, 2, 1}, {1, 2, 3, 1, 0, 0, 2}, {2, 3, 2, 2, 1, 0, 0},
        {3, 2, 3, 0, 2, 1, 0}, {-1, 2, 3, 0, 2, 1, 0}, {5, 2, 3, 1, 0, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("n = " + std::to_string(c.n));
        ofPixels dst;
        dst.allocate(7, 7, 1);  // any old content is replaced
        src.rotate90To(dst, c.n);
        ASSERT_EQ(dst.getWidth(), c.w);
        ASSERT_EQ(dst.getHeight(), c.h);
        ASSERT_EQ(dst.getNumChannels(), 2);
        EXPECT_EQ(dst.at(c.x00, c.y00, 0), src.at(0, 0, 0));
        EXPECT_EQ(dst.at(c.x00, c.y00, 1), src.at(0, 0, 1));
        EXPECT_EQ(dst.at(c.x21, c.y21, 1), src.at(2, 1, 1));
    }
    // Clockwise: the top row becomes the right column, read top to bottom.
    ofPixels cw;
    src.rotate90To(cw, 1);
    EXPECT_EQ(cw.at(1, 0, 0), src.at(0, 0, 0));
    EXPECT_EQ(cw.at(1, 1, 0), src.at(1, 0, 0));
    EXPECT_EQ(cw.at(1, 2, 0), src.at(2, 0, 0));
    // Turning in place works too.
    ofPixels self = src;
    // Source and destination are one object here, so the turn must not overwrite pixels it has yet
    // to read. After a half turn the corner (0, 0) holds what was at (2, 1).
    self.rotate90To(self, 2);
    EXPECT_EQ(self.at(0, 0, 1), src.at(2, 1, 1));
}

// Every pixel of a raster larger than one tile and of an odd size, for each
// layout and each turn, against where a quarter turn puts it; then a camera
// frame turned again and again keeps its buffer, and a turn to the other
// shape (or back) is right as well.
TEST(Pixels, Rotate90ToMovesEveryPixelAndKeepsTheBufferWhileTheShapeStays) {
    // The remainder stays below 251 and so fits a byte. A step right adds 7, a step down 13 and
    // the next channel 101, so a pixel landing one place off, or with its channels swapped, shows
    // up; (1, 2) in channel 1 is 7 + 26 + 101 = 134.
    auto value = [](int x, int y, int c) { return (unsigned char)((x * 7 + y * 13 + c * 101) % 251); };
    // Expected bytes come from value, and src supplies just the dimensions. The turn count must be
    // 0 to 3, since other counts are not normalised here. A failed ASSERT leaves this lambda, not
    // the whole test.
    auto check = [&](const ofPixels& src, const ofPixels& dst, int n) {
        const int w = src.getWidth(), h = src.getHeight(), ch = src.getNumChannels();
        const bool across = n % 2 != 0;
        ASSERT_EQ(dst.getWidth(), across ? h : w);
        ASSERT_EQ(dst.getHeight(), across ? w : h);
        ASSERT_EQ(dst.getNumChannels(), ch);
        // Mismatches are counted so that a broken turn gives one failure instead of hundreds of
        // thousands.
        int wrong = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                int dx = x, dy = y;
                // For the 70 x 45 raster, one turn takes (0, 0) to (44, 0) and (69, 44) to (0,
                // 69). Three turns take (0, 0) to (0, 69) instead.
                if (n == 1) { dx = h - 1 - y; dy = x; }
                if (n == 2) { dx = w - 1 - x; dy = h - 1 - y; }
                if (n == 3) { dx = y; dy = w - 1 - x; }
                for (int c = 0; c < ch; ++c) wrong += dst.at(dx, dy, c) != value(x, y, c);
            }
        EXPECT_EQ(wrong, 0);
    };
    for (int ch : {1, 3, 4}) {
        ofPixels src;
        src.allocate(70, 45, ch);
        for (int y = 0; y < 45; ++y)
            for (int x = 0; x < 70; ++x)
                for (int c = 0; c < ch; ++c) src.at(x, y, c) = value(x, y, c);
        for (int n = 0; n < 4; ++n) {
            SCOPED_TRACE("channels " + std::to_string(ch) + ", turns " + std::to_string(n));
            ofPixels dst;
            // The destination starts with another shape and channel count, so each turn has to
            // define it anew.
            dst.allocate(3, 3, 1);
            src.rotate90To(dst, n);
            check(src, dst, n);
            // The turn is done on a copy because src is still needed for its dimensions, and for
            // the next value of n.
            ofPixels self = src;
            self.rotate90To(self, n);
            check(src, self, n);
        }
    }

    ofPixels cam, rot;
    cam.allocate(640, 480, 3);
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
            for (int c = 0; c < 3; ++c) cam.at(x, y, c) = value(x, y, c);
    // This is the shape that 640 x 480 takes after an odd number of turns, so the loop below can
    // write into the buffer as it stands.
    rot.allocate(480, 640, 3);
    // The pointer is kept for comparison and never read through, so it does no harm if a later
    // turn replaces the buffer.
    const unsigned char* kept = rot.getData();
    for (int n : {1, 3, 1}) {
        cam.rotate90To(rot, n);
        EXPECT_EQ(rot.getData(), kept) << "same shape: no new buffer";
        check(cam, rot, n);
    }
    // The rotation moved to the other orientation during the run, and back.
    for (int n : {2, 0, 3}) {
        SCOPED_TRACE("turns " + std::to_string(n));
        // Two turns and none need 640 x 480, three need 480 x 640 again. The byte count is 921600
        // either way, so the dimensions have to be updated even where the storage would fit.
        // Whether the buffer is kept is not checked here.
        cam.rotate90To(rot, n);
        check(cam, rot, n);
    }
}

TEST_F(ImageFiles, RoundTripsPngTiffAndJpegKeepingLayouts) {
    ofImage rgb, grey, rgba;
    rgb.setFromPixels(numbered(3, 2, 3));
    grey.setFromPixels(numbered(3, 2, 1));
    rgba.setFromPixels(numbered(3, 2, 4));
    ASSERT_TRUE(rgb.save("rgb.png"));
    ASSERT_TRUE(grey.save("grey.tiff"));
    ASSERT_TRUE(rgba.save("rgba.png"));
    // JPEG is lossy, so this file is checked for its layout and not byte by byte.
    ASSERT_TRUE(rgb.save("rgb.jpg"));

    ofImage a("rgb.png"), b("grey.tiff"), c("rgba.png"), d("rgb.jpg");
    EXPECT_EQ(a.getImageType(), OF_IMAGE_COLOR);
    EXPECT_EQ(b.getImageType(), OF_IMAGE_GRAYSCALE);
    EXPECT_EQ(c.getImageType(), OF_IMAGE_COLOR_ALPHA);
    EXPECT_EQ(d.getImageType(), OF_IMAGE_COLOR);
    EXPECT_EQ(a.getWidth(), 3.f);
    EXPECT_EQ(a.getHeight(), 2.f);
    // Lossless formats come back byte for byte, in RGB order, top row first.
    for (int i = 0; i < 18; ++i) ASSERT_EQ(a.getPixels().getData()[i], rgb.getPixels().getData()[i]) << i;
    for (int i = 0; i < 6; ++i) ASSERT_EQ(b.getPixels().getData()[i], grey.getPixels().getData()[i]) << i;
    for (int i = 0; i < 24; ++i) ASSERT_EQ(c.getPixels().getData()[i], rgba.getPixels().getData()[i]) << i;
    // The name is kept as it was given, without the data folder in front.
    EXPECT_EQ(a.getSourceName(), "rgb.png");
}

TEST_F(ImageFiles, PalettedAnd16BitFilesBecome8Bit) {
    // A 4-colour palette image and a 16-bit grey image written by FreeImage itself.
    FIBITMAP* pal = FreeImage_Allocate(4, 1, 8);
    RGBQUAD* q = FreeImage_GetPalette(pal);
    // The whole palette is blacked out first, so index 0 is surely black and just the two entries
    // set below carry colour.
    for (int i = 0; i < 256; ++i) q[i] = RGBQUAD{0, 0, 0, 0};
    q[1].rgbRed = 255;
    q[2].rgbGreen = 255;
    BYTE* line = FreeImage_GetScanLine(pal, 0);
    line[0] = 1; line[1] = 2; line[2] = 0; line[3] = 1;
    ASSERT_TRUE(FreeImage_Save(FIF_PNG, pal, (dir / "pal.png").c_str(), 0));
    FreeImage_Unload(pal);

    FIBITMAP* g16 = FreeImage_AllocateT(FIT_UINT16, 2, 1);
    auto* px = (unsigned short*)FreeImage_GetScanLine(g16, 0);
    // The two ends of the 16-bit range should land on the ends of the 8-bit range: 0 stays 0 and
    // 65535 becomes 255.
    px[0] = 0; px[1] = 65535;
    ASSERT_TRUE(FreeImage_Save(FIF_TIFF, g16, (dir / "g16.tif").c_str(), 0));
    FreeImage_Unload(g16);

    ofImage p("pal.png"), g("g16.tif");
    ASSERT_EQ(p.getImageType(), OF_IMAGE_COLOR);
    EXPECT_EQ(p.getPixels().at(0, 0, 0), 255);
    EXPECT_EQ(p.getPixels().at(1, 0, 1), 255);
    EXPECT_EQ(p.getPixels().at(2, 0, 0), 0);
    ASSERT_EQ(g.getImageType(), OF_IMAGE_GRAYSCALE);
    EXPECT_EQ(g.getPixels().at(0, 0), 0);
    EXPECT_EQ(g.getPixels().at(1, 0), 255);
}

TEST_F(ImageFiles, BadFilesLogTheNameAndTheReasonAndLeaveTheImageEmpty) {
    std::ofstream(dir / "broken.png") << "this is not a picture";
    std::ofstream(dir / "notes.txt") << "nor is this";
    std::ofstream(dir / "empty.png");
    // A folder whose name ends like a picture, so the extension alone cannot settle whether it can
    // be loaded.
    fs::create_directories(dir / "folder.png");
    struct Case { const char* file; const char* reason; };
    const Case cases[] = {{"missing.png", "no such file"},
                          {"broken.png", "cannot decode"},
                          {"notes.txt", "not an image format"},
                          {"empty.png", "empty"},
                          {"folder.png", "folder"}};
    for (const Case& c : cases) {
        ofImage img;
        // The image holds pixels before the load, so the checks at the end of the loop show that a
        // failed load drops the old content instead of keeping it.
        img.allocate(2, 2, OF_IMAGE_COLOR);
        testing::internal::CaptureStderr();
        EXPECT_FALSE(img.load(c.file));
        std::string log = testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find("[error]"), std::string::npos) << log;
        EXPECT_NE(log.find(c.file), std::string::npos) << log;
        EXPECT_NE(log.find(c.reason), std::string::npos) << log;
        EXPECT_FALSE(img.isAllocated());
        EXPECT_EQ(img.getWidth(), 0.f);
    }
    ofImage empty;
    testing::internal::CaptureStderr();
    // Saving an image without pixels fails, names the file in the log and leaves no empty file
    // behind.
    EXPECT_FALSE(empty.save("nothing.png"));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("nothing.png"), std::string::npos);
    EXPECT_FALSE(fs::exists(dir / "nothing.png"));
}

TEST(Image, ResizeIsBicubicToTheExactSize) {
    ofImage img;
    img.allocate(467, 676, OF_IMAGE_COLOR);
    // Stepping by three sets the red byte of each pixel. Green and blue keep the zeros from
    // allocate, which the check of channel 1 relies on.
    for (size_t i = 0; i < img.getPixels().size(); i += 3) img.getPixels().getData()[i] = 200;
    img.update();
    img.resize(172, 249);
    EXPECT_EQ(img.getWidth(), 172.f);
    EXPECT_EQ(img.getHeight(), 249.f);
    EXPECT_EQ(img.getImageType(), OF_IMAGE_COLOR);
    // The source is one flat colour, so resampling should return it at this inner pixel, with 1
    // allowed for rounding.
    EXPECT_NEAR(img.getPixels().at(80, 120, 0), 200, 1);
    EXPECT_NEAR(img.getPixels().at(80, 120, 1), 0, 1);
    ofImage none;
    none.resize(10, 10);  // nothing to resize, no crash
    EXPECT_FALSE(none.isAllocated());
}

TEST(Image, CopiesOwnTheirPixelsAndShareTheContentUntilOneChanges) {
    ofImage a;
    a.allocate(4, 4, OF_IMAGE_GRAYSCALE);
    ofImage b = a;
    EXPECT_EQ(a.getContentId(), b.getContentId());
    // The ids match while the buffers differ: the id stands for the content, not for the memory
    // that holds it.
    EXPECT_NE(a.getPixels().getData(), b.getPixels().getData());
    b.getPixels().at(0, 0) = 77;
    // Writing through getPixels is followed by update, and after that the image must carry a
    // content id of its own.
    b.update();
    EXPECT_NE(a.getContentId(), b.getContentId());
    EXPECT_EQ(a.getPixels().at(0, 0), 0);
    ofImage c = std::move(b);
    EXPECT_EQ(c.getPixels().at(0, 0), 77);
}

TEST(Image, DrawingWithoutContextOrRecorderDoesNothingAndRecordsTint) {
    // The first draw below is a no-op only without a GL context, so the test stops here if one
    // exists.
    ASSERT_FALSE(ofGraphicsHasContext());
    ofImage img;
    img.allocate(10, 20, OF_IMAGE_COLOR);
    img.draw(0, 0);  // no renderer: a no-op, no GL call
    auto rec = ofRecordingRenderer::install();
    ofGraphicsBeginFrame(100, 100);
    ofSetColor(255, 255, 255, 128);
    ofTranslate(5, 6);
    img.draw(1, 2);
    img.draw(ofVec3f(0, 0, 0), -10, 40);
    ofImage().draw(0, 0);  // empty: nothing
    // The recorder is installed for the whole process, so it is removed before the first ASSERT
    // that could end the test early. The records stay readable because rec still holds the object.
    ofRecordingRenderer::uninstall();
    auto imgs = rec->ofKind(ofDrawRecord::Image);
    ASSERT_EQ(imgs.size(), 2u);
    // The position is moved by the translation, 1 + 5 = 6 and 2 + 6 = 8. With no size given, the
    // image's own 10 x 20 is used.
    EXPECT_EQ(imgs[0].x, 6);
    EXPECT_EQ(imgs[0].y, 8);
    EXPECT_EQ(imgs[0].w, 10);
    EXPECT_EQ(imgs[0].h, 20);
    EXPECT_EQ(imgs[0].color, ofColor(255, 255, 255, 128));
    EXPECT_EQ(imgs[0].imageId, img.getContentId());
    // A negative width extends to the left, as it does for rectangles: from x 5 it reaches -5,
    // recorded with width 10.
    EXPECT_EQ(imgs[1].x, -5);
    EXPECT_EQ(imgs[1].w, 10);
    EXPECT_EQ(imgs[1].h, 40);
}
