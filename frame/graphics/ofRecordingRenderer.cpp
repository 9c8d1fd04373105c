/*
 * Turns draw calls into a list of records instead of pixels, so tests can inspect what was drawn.
 * Each shape or text call copies the style through base(), works out its window-space geometry
 * with the matrix it is given, and appends one record to records_. The list therefore keeps call
 * order and grows until clearRecords() empties it.
 */
#include "ofRecordingRenderer.h"

#include <algorithm>

#include "ofBitmapFont.h"
#include "ofGraphics.h"

// The caller shares ownership, so the records stay readable through the returned pointer after
// uninstall().
std::shared_ptr<ofRecordingRenderer> ofRecordingRenderer::install() {
    auto r = std::make_shared<ofRecordingRenderer>();
    ofSetRenderer(r);
    return r;
}

void ofRecordingRenderer::uninstall() { ofSetRenderer(nullptr); }

// Returns copies in call order, which later draws or clearRecords() don't affect.
std::vector<ofDrawRecord> ofRecordingRenderer::ofKind(ofDrawRecord::Kind kind) const {
    std::vector<ofDrawRecord> out;
    for (const auto& r : records_)
        if (r.kind == kind) out.push_back(r);
    return out;
}

ofDrawRecord ofRecordingRenderer::base(ofDrawRecord::Kind kind, const ofStyle& s) const {
    ofDrawRecord r;
    r.kind = kind;
    r.color = s.color;
    r.fill = s.fill;
    r.alphaBlending = s.alphaBlending;
    r.lineWidth = s.lineWidth;
    return r;
}

// Maps two opposite corners and sorts them per axis, so negative sizes or a mirroring matrix still
// give a top-left corner. With an identity matrix, x 10 and w -4 give corners 10 and 6, recorded
// as x 6, w 4.
void ofRecordingRenderer::box(ofDrawRecord& r, float x, float y, float w, float h, const ofMatrix4x4& m) const {
    ofVec3f a = m.apply({x, y, 0}), b = m.apply({x + w, y + h, 0});
    r.x = std::min(a.x, b.x);
    r.y = std::min(a.y, b.y);
    r.w = std::max(a.x, b.x) - r.x;
    r.h = std::max(a.y, b.y) - r.y;
}

// Appends a Background record and leaves earlier records in place; with no style or matrix passed,
// the other fields keep their defaults.
void ofRecordingRenderer::clear(const ofColor& color) {
    ofDrawRecord r;
    r.kind = ofDrawRecord::Background;
    r.color = color;
    records_.push_back(r);
}

void ofRecordingRenderer::drawImage(const ofImageDraw& d, const ofMatrix4x4& m, const ofStyle& s) {
    ofDrawRecord r = base(ofDrawRecord::Image, s);
    box(r, d.x, d.y, d.w, d.h, m);
    r.imageId = d.contentId;
    r.source = d.source;
    r.pixelWidth = d.pixelWidth;
    r.pixelHeight = d.pixelHeight;
    records_.push_back(std::move(r));
}

void ofRecordingRenderer::drawRect(float x, float y, float w, float h, const ofMatrix4x4& m, const ofStyle& s) {
    ofDrawRecord r = base(ofDrawRecord::Rect, s);
    box(r, x, y, w, h, m);
    records_.push_back(std::move(r));
}

void ofRecordingRenderer::drawCircle(float x, float y, float radius, const ofMatrix4x4& m, const ofStyle& s) {
    ofDrawRecord r = base(ofDrawRecord::Circle, s);
    box(r, x - radius, y - radius, 2 * radius, 2 * radius, m);
    records_.push_back(std::move(r));
}

void ofRecordingRenderer::drawLine(float x1, float y1, float x2, float y2, const ofMatrix4x4& m,
                                   const ofStyle& s) {
    ofDrawRecord r = base(ofDrawRecord::Line, s);
    box(r, x1, y1, x2 - x1, y2 - y1, m);
    // The sorted box loses the line's direction, so the end points are kept in drawing order.
    r.points = {m.apply({x1, y1, 0}), m.apply({x2, y2, 0})};
    records_.push_back(std::move(r));
}

void ofRecordingRenderer::drawPolyline(const std::vector<ofVec3f>& pts, bool closed, const ofMatrix4x4& m,
                                       const ofStyle& s) {
    ofDrawRecord r = base(ofDrawRecord::Polyline, s);
    r.closed = closed;
    for (const auto& p : pts) r.points.push_back(m.apply(p));
    // Bounds come from the transformed points; an empty line is still recorded, with a zero box.
    if (!r.points.empty()) {
        float x0 = r.points[0].x, x1 = x0, y0 = r.points[0].y, y1 = y0;
        for (const auto& p : r.points) {
            x0 = std::min(x0, p.x); x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y); y1 = std::max(y1, p.y);
        }
        r.x = x0; r.y = y0; r.w = x1 - x0; r.h = y1 - y0;
    }
    records_.push_back(std::move(r));
}

void ofRecordingRenderer::drawBitmapString(const std::string& text, float x, float y, const ofMatrix4x4& m,
                                           const ofStyle& s) {
    ofDrawRecord r = base(ofDrawRecord::BitmapString, s);
    ofVec3f p = m.apply({x, y, 0});
    r.x = p.x;
    r.y = p.y;
    const ofBitmapFont& f = ofBitmapFont::get();
    // Counts decoded characters rather than bytes, so a multi-byte character advances once.
    r.w = f.advance() * (float)ofBitmapFont::decodeUtf8(text).size();
    r.h = f.lineHeight();
    r.text = text;
    records_.push_back(std::move(r));
}

void ofRecordingRenderer::drawText(const ofTextDraw& t, const ofMatrix4x4& m, const ofStyle& s) {
    ofDrawRecord r = base(ofDrawRecord::FontText, s);
    ofVec3f p = m.apply({t.x, t.y, 0});
    // The point one advance right of the baseline start and one face size above it. As y grows
    // downward, baseline 50 and size 12 give e.y 38 and h 12 when unscaled.
    ofVec3f e = m.apply({t.x + t.width, t.y - t.fontSize, 0});
    r.x = p.x;
    r.y = p.y;
    r.w = e.x - p.x;
    r.h = p.y - e.y;
    r.text = t.text;
    r.fontName = t.fontName;
    r.fontSize = t.fontSize;
    records_.push_back(std::move(r));
}
