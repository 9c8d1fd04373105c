#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ofBaseRenderer.h"

// One draw call as the recording renderer saw it. Positions and sizes are in
// window pixels after the current matrix: x, y is the top-left corner and
// w, h are positive (a rectangle given with a negative width reports its
// left edge). Text reports the start of its baseline in x, y.
struct ofDrawRecord {
    enum Kind { Background, Image, Rect, Circle, Line, Polyline, BitmapString, FontText };
    Kind kind = Rect;
    float x = 0, y = 0, w = 0, h = 0;
    ofColor color;
    bool fill = true;
    bool alphaBlending = false;
    float lineWidth = 1;
    // Images: the content number the image and its copies share
    // (ofImage::getContentId), the file it came from, its pixel size.
    uint64_t imageId = 0;
    std::string source;
    int pixelWidth = 0, pixelHeight = 0;
    // Text (bitmap strings and font text): the text and, for font text, the
    // font file and its face size; w is the transformed advance and h the
    // transformed face size (line height for bitmap strings).
    std::string text;
    std::string fontName;
    float fontSize = 0;
    // Polylines and lines: the transformed points.
    std::vector<ofVec3f> points;
    bool closed = false;
};

// A renderer that draws nothing and keeps every call, for tests:
//   auto rec = ofRecordingRenderer::install();
//   grid.draw(0, 0);
//   for (auto& r : rec->ofKind(ofDrawRecord::Image)) ...
//   ofRecordingRenderer::uninstall();
class ofRecordingRenderer : public ofBaseRenderer {
public:
    // Makes one and installs it as the current renderer.
    static std::shared_ptr<ofRecordingRenderer> install();
    // Goes back to OpenGL or to drawing nothing.
    static void uninstall();

    const std::vector<ofDrawRecord>& records() const { return records_; }
    std::vector<ofDrawRecord> ofKind(ofDrawRecord::Kind kind) const;
    void clearRecords() { records_.clear(); }

    void clear(const ofColor& color) override;
    void drawImage(const ofImageDraw& image, const ofMatrix4x4& m, const ofStyle& s) override;
    void drawRect(float x, float y, float w, float h, const ofMatrix4x4& m, const ofStyle& s) override;
    void drawCircle(float x, float y, float radius, const ofMatrix4x4& m, const ofStyle& s) override;
    void drawLine(float x1, float y1, float x2, float y2, const ofMatrix4x4& m, const ofStyle& s) override;
    void drawPolyline(const std::vector<ofVec3f>& points, bool closed, const ofMatrix4x4& m,
                      const ofStyle& s) override;
    void drawBitmapString(const std::string& text, float x, float y, const ofMatrix4x4& m,
                          const ofStyle& s) override;
    void drawText(const ofTextDraw& text, const ofMatrix4x4& m, const ofStyle& s) override;

private:
    ofDrawRecord base(ofDrawRecord::Kind kind, const ofStyle& s) const;
    void box(ofDrawRecord& r, float x, float y, float w, float h, const ofMatrix4x4& m) const;
    std::vector<ofDrawRecord> records_;
};
