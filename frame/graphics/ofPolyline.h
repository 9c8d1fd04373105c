#pragma once
#include <vector>

#include "ofVec2f.h"
#include "ofVec3f.h"

// A line through points, open or closed.
class ofPolyline {
public:
    void addVertex(float x, float y, float z = 0) { points_.emplace_back(x, y, z); }
    void addVertex(const ofVec2f& p) { points_.emplace_back(p.x, p.y, 0.f); }
    void addVertex(const ofVec3f& p) { points_.push_back(p); }
    void addVertices(const std::vector<ofVec3f>& ps) { points_.insert(points_.end(), ps.begin(), ps.end()); }
    void close() { closed_ = true; }
    void setClosed(bool closed) { closed_ = closed; }
    bool isClosed() const { return closed_; }
    const std::vector<ofVec3f>& getVertices() const { return points_; }
    std::vector<ofVec3f>& getVertices() { return points_; }
    std::size_t size() const { return points_.size(); }
    void clear() { points_.clear(); }
    const ofVec3f& operator[](std::size_t i) const { return points_[i]; }

    // The area centroid of the polygon through the points (x, y only; the
    // line is taken as closed). When the area is zero (fewer than three
    // points, all on one line) it is the mean of the points; (0, 0) when
    // there are none.
    ofVec2f getCentroid2D() const;

    // Draws the line in the current colour and line width (outline only).
    void draw() const;

private:
    std::vector<ofVec3f> points_;
    bool closed_ = false;
};
