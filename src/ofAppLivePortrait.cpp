// The face box, the face image at the model's training size, and the live
// portrait that eases toward the face and back to the full-frame crop.
#include <algorithm>
#include <cmath>

#include "ofApp.h"

namespace {

// The region as whole pixels (each value truncated toward zero), clipped to
// the frame; empty when nothing of it lies inside.
cv::Rect clippedRegion(const ofRectangle& region, const cv::Mat& frame) {
    cv::Rect r = ofxCv::toCv(region);
    if (r.width <= 0 || r.height <= 0) return cv::Rect();
    return r & cv::Rect(0, 0, frame.cols, frame.rows);
}

// Resamples the region bilinearly into the image at its allocated size and
// uploads it. An empty region (nothing inside the frame yet, or any more)
// keeps the image's previous pixels.
void cutInto(const cv::Mat& frame, const ofRectangle& region, ofImage& image) {
    cv::Rect roi = clippedRegion(region, frame);
    if (roi.area() <= 0 || !image.isAllocated() || image.getWidth() < 1 || image.getHeight() < 1) return;
    ofxCv::resize(frame(roi), image, cv::INTER_LINEAR);
    image.update();
}

}  // namespace

std::vector<ofVec3f> ofApp::getMinimumBoundingBox(std::vector<ofVec2f> points) {
    int minX = 10000, minY = 10000, maxX = -10000, maxY = -10000;
    for (const ofVec2f& p : points) {
        int x = (int)p.x, y = (int)p.y;
        minX = std::min(minX, x);
        minY = std::min(minY, y);
        maxX = std::max(maxX, x);
        maxY = std::max(maxY, y);
    }
    int w = maxX - minX;
    int h = maxY - minY;
    if (h > w) {
        // Square by cutting the bottom (the chin side).
        maxY = maxY - (h - w);
    } else if (w > h) {
        double d = (w - h) * 0.5;
        minX = (int)(minX + d);
        maxX = (int)(maxX - d);
    }
    float cx = (float)(minX + (maxX - minX) * 0.5);
    float cy = (float)(minY + (maxY - minY) * 0.5);
    if (points.empty()) cx = cy = 0;
    return {ofVec3f((float)minX, (float)minY, 0), ofVec3f((float)maxX, (float)maxY, 0), ofVec3f(cx, cy, 0)};
}

ofRectangle ofApp::getBiggerBox(ofRectangle box, int pad, float ratio, int maxW, int maxH) {
    float W = (float)pad + box.width;
    float H = W * ratio;
    ofVec3f c = box.getCenter();
    ofRectangle r(c.x - W * 0.5f, c.y - H * 0.5f, W, H);

    if (r.getTop() < 0) r.y = r.y + std::fabs(r.getTop());
    if (r.getBottom() >= (float)maxH) r.y = r.y - (r.getBottom() - maxH);
    if (r.height >= (float)maxH) {
        float oldWidth = r.width;
        r.y = 0;
        r.height = (float)maxH;
        r.width = maxH / ratio;
        r.x = (float)(r.x + (r.width - oldWidth) * -0.5);
    }
    if (r.getLeft() < 0) r.x = r.x + std::fabs(r.getLeft());
    if (r.getRight() >= (float)maxW) r.x = r.x - (r.getRight() - maxW);
    return r;
}

ofRectangle ofApp::growRect(ofRectangle current, ofRectangle target, float amount, float maxW, float maxH) {
    ofRectangle r;
    r.x = ofClamp(ofLerp(current.x, target.x, amount), 0, maxW);
    r.y = ofClamp(ofLerp(current.y, target.y, amount), 0, maxH);
    r.width = ofClamp(ofLerp(current.width, target.width, amount), 0, maxW);
    r.height = ofClamp(ofLerp(current.height, target.height, amount), 0, maxH);
    return r;
}

void ofApp::allocateLivePortrait() {
    livePortraitStartHeight = 860;
    livePortraitImage.allocate(360, livePortraitStartHeight, OF_IMAGE_COLOR);
}

void ofApp::applyLivePortraitSize() {
    int w = livePortrait_w;
    int h = livePortrait_h;
    if (w == appliedPortraitWidth && h == appliedPortraitHeight) return;
    // A width or height of 0 (the panel allows it) gives no shape and no
    // image: keep the last usable size until the panel gives one again.
    if (w <= 0 || h <= 0) return;
    appliedPortraitWidth = w;
    appliedPortraitHeight = h;
    liveAspect = (float)h / (float)w;
    livePortraitImage.resize(w, h);

    float fullHeightWidth = (float)camHeight / liveAspect;
    if ((float)camWidth > fullHeightWidth) {
        fullCropRect.set((camWidth - fullHeightWidth) * 0.5f, 0, fullHeightWidth, (float)camHeight);
    } else {
        float fullWidthHeight = camWidth * liveAspect;
        fullCropRect.set(0, (camHeight - fullWidthHeight) * 0.5f, (float)camWidth, fullWidthHeight);
    }
}

void ofApp::cutFaceAndPortrait(const cv::Mat& frame) {
    std::vector<ofVec3f> bb = getMinimumBoundingBox(tracker.getImagePoints());
    faceBox.x = std::min(bb[0].x, bb[1].x);
    faceBox.y = std::min(bb[0].y, bb[1].y);
    faceBox.width = std::fabs(bb[1].x - bb[0].x);
    faceBox.height = std::fabs(bb[1].y - bb[0].y);

    cutInto(ofxCv::toCv(camImage), faceBox, faceImage);

    ofRectangle target = getBiggerBox(faceBox, horizPadding, liveAspect, camWidth, camHeight);
    livePortraitRect = growRect(livePortraitRect, target, liveZoomOut, (float)camWidth, (float)camHeight);
    cutInto(frame, livePortraitRect, livePortraitImage);
}

void ofApp::easePortraitBack() {
    livePortraitRect = growRect(livePortraitRect, fullCropRect, liveZoomIn, (float)camWidth, (float)camHeight);
}

void ofApp::cutLivePortraitFrom(const cv::Mat& source) { cutInto(source, livePortraitRect, livePortraitImage); }
