/*
 * Checks the arithmetic that leads from tracked points to the live portrait: a square around the
 * points, a padded box inside the frame, the eased crop, the full-frame crop and the final cut of
 * pixels. The tests of pure arithmetic run on a bare ofApp. Those that touch the portrait image
 * use the fixture and keep one order: allocate the portrait, set its width and height, apply the
 * size, and only then cut.
 */
#include <gtest/gtest.h>

#include "controllerFixture.h"

namespace {

// The tolerance absorbs float rounding, since an easing factor such as 0.1 has no exact binary
// value.
void expectRect(const ofRectangle& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 1e-3);
    EXPECT_NEAR(r.y, y, 1e-3);
    EXPECT_NEAR(r.width, w, 1e-3);
    EXPECT_NEAR(r.height, h, 1e-3);
}

}  // namespace

TEST(ControllerGeometry, MinimumBoundingBoxIsASquareOfWholePixels) {
    ofApp app;
    struct Case {
        std::vector<ofVec2f> points;
        ofVec3f min, max, centre;
    } cases[] = {
        // tall: the bottom loses the difference
        {{{10.9f, 20.2f}, {50.5f, 100.7f}}, {10, 20, 0}, {50, 60, 0}, {30, 40, 0}},
        // wide by 21: both sides lose 10.5, truncated
        {{{0, 0}, {41.9f, 20.3f}}, {10, 0, 0}, {30, 20, 0}, {20, 10, 0}},
        // already square
        {{{5, 5}, {15, 15}, {10, 7}}, {5, 5, 0}, {15, 15, 0}, {10, 10, 0}},
        // no points at all
        {{}, {10000, 10000, 0}, {-10000, -10000, 0}, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        std::vector<ofVec3f> bb = app.getMinimumBoundingBox(c.points);
        // Stops here on a wrong size, because the next lines index three entries.
        ASSERT_EQ(bb.size(), 3u);
        EXPECT_EQ(bb[0], c.min);
        EXPECT_EQ(bb[1], c.max);
        EXPECT_EQ(bb[2], c.centre);
    }
}

// The padding is added once to the width, not per side, and the height is width times ratio. In
// the fourth case 140 x 560 exceeds 480, so it becomes 120 x 480. In the last, centring 540 on x
// 250 gives -20 to 520, and moving the right edge back to 480 puts the left at -60.
TEST(ControllerGeometry, BiggerBoxIsCentredAndMovedIntoTheFrame) {
    ofApp app;
    struct Case {
        ofRectangle box;
        int pad;
        float ratio;
        int maxW, maxH;
        ofRectangle expected;
    } cases[] = {
        {{100, 100, 200, 200}, 40, 1, 480, 640, {80, 80, 240, 240}},     // unmoved
        {{100, 10, 100, 100}, 40, 1, 480, 640, {80, 0, 140, 140}},       // moved down
        {{400, 300, 100, 100}, 40, 1, 480, 640, {340, 280, 140, 140}},   // moved left
        {{300, 200, 100, 100}, 40, 4, 640, 480, {290, 0, 120, 480}},     // too tall: shrunk
        {{0, 300, 500, 100}, 40, 0.5f, 480, 640, {-60, 215, 540, 270}},  // too wide: sticks out left
    };
    for (const auto& c : cases) {
        ofRectangle r = app.getBiggerBox(c.box, c.pad, c.ratio, c.maxW, c.maxH);
        SCOPED_TRACE(::testing::Message() << "box " << c.box);
        expectRect(r, c.expected.x, c.expected.y, c.expected.width, c.expected.height);
    }
}

TEST(ControllerGeometry, GrowRectEasesAndClampsEachValueOnItsOwn) {
    ofApp app;
    expectRect(app.growRect({0, 0, 0, 0}, {0, 80, 480, 480}, 0.1f, 640, 480), 0, 8, 48, 48);
    // x reaches the right edge itself: the region lies wholly outside
    expectRect(app.growRect({600, 0, 100, 100}, {700, 0, 100, 100}, 0.5f, 640, 480), 640, 0, 100, 100);
    expectRect(app.growRect({10, 20, 30, 40}, {100, 100, 100, 100}, 0, 640, 480), 10, 20, 30, 40);
    // A factor of 1 jumps to the target, so only the limits act: x goes from -50 to 0 and width
    // from 900 to 640.
    expectRect(app.growRect({10, 20, 30, 40}, {-50, 100, 900, 100}, 1, 640, 480), 0, 100, 640, 100);
}

// The aspect is height over width, and the crop is the largest centred region of that shape. For
// 400 x 200 in a 640 x 480 camera, 640 * 0.5 gives 320 rows, leaving (480 - 320) / 2 = 80 above.
TEST_F(ControllerTest, SizeStepSetsTheShapeAndTheFullFrameCrop) {
    struct Case {
        int camW, camH, w, h;
        float aspect;
        ofRectangle crop;
    } cases[] = {
        {640, 480, 540, 540, 1, {80, 0, 480, 480}},
        {480, 640, 540, 540, 1, {0, 80, 480, 480}},
        {640, 480, 400, 200, 0.5f, {0, 80, 640, 320}},
    };
    app->allocateLivePortrait();
    for (const auto& c : cases) {
        app->camWidth = c.camW;
        app->camHeight = c.camH;
        app->appliedPortraitWidth = app->appliedPortraitHeight = 0;  // as at the first update
        app->livePortrait_w = c.w;
        app->livePortrait_h = c.h;
        app->applyLivePortraitSize();
        EXPECT_FLOAT_EQ(app->liveAspect, c.aspect);
        expectRect(app->fullCropRect, c.crop.x, c.crop.y, c.crop.width, c.crop.height);
        EXPECT_EQ(app->livePortraitImage.getWidth(), c.w);
        EXPECT_EQ(app->livePortraitImage.getHeight(), c.h);
    }
}

// A zero width would leave height over width undefined, so aspect, crop and image all stay at the
// 400 x 200 values.
TEST_F(ControllerTest, SizeStepKeepsTheLastUsableSizeForAZeroWidth) {
    app->allocateLivePortrait();
    app->livePortrait_w = 400;
    app->livePortrait_h = 200;
    app->applyLivePortraitSize();
    ofRectangle before = app->fullCropRect;
    app->livePortrait_w = 0;
    app->applyLivePortraitSize();
    EXPECT_FLOAT_EQ(app->liveAspect, 0.5f);
    EXPECT_EQ(app->fullCropRect, before);
    EXPECT_EQ(app->livePortraitImage.getWidth(), 400);
}

TEST_F(ControllerTest, CutsKeepThePreviousPixelsWhenTheRegionLiesOutsideTheFrame) {
    cv::Mat frame(480, 640, CV_8UC3, cv::Scalar(10, 20, 30));
    app->allocateLivePortrait();
    app->livePortrait_w = 100;
    app->livePortrait_h = 100;
    app->applyLivePortraitSize();
    ofPixels& px = app->livePortraitImage.getPixelsRef();
    // 7 occurs in no channel of the frame, so finding it later proves that nothing was copied.
    std::fill(px.getData(), px.getData() + px.size(), 7);

    app->livePortraitRect.set(0, 0, 0, 0);  // before the first easing step
    app->cutLivePortraitFrom(frame);
    EXPECT_EQ(px.getData()[0], 7);
    app->livePortraitRect.set(640, 0, 100, 100);  // wholly right of the frame
    app->cutLivePortraitFrom(frame);
    EXPECT_EQ(px.getData()[0], 7);

    app->livePortraitRect.set(600, 400, 100, 100);  // partly inside: clipped and cut
    app->cutLivePortraitFrom(frame);
    EXPECT_EQ(px.getData()[0], 10);
    // The third channel still holds 30, so the cut keeps the channel order.
    EXPECT_EQ(px.getData()[2], 30);
}
