#pragma once
#include <ostream>
#include "ofVec3f.h"

// x, y is the top-left corner; width and height may be negative, in which
// case the edges are the smaller and larger of x and x + width.
class ofRectangle {
public:
    float x = 0, y = 0, width = 0, height = 0;

    ofRectangle() = default;
    ofRectangle(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}

    void set(float x_, float y_, float w, float h) { x = x_; y = y_; width = w; height = h; }
    void setPosition(float px, float py) { x = px; y = py; }

    float getX() const { return x; }
    float getY() const { return y; }
    float getWidth() const { return width; }
    float getHeight() const { return height; }
    float getMinX() const;
    float getMaxX() const;
    float getMinY() const;
    float getMaxY() const;
    float getLeft() const { return getMinX(); }
    float getRight() const { return getMaxX(); }
    float getTop() const { return getMinY(); }
    float getBottom() const { return getMaxY(); }
    ofVec3f getPosition() const { return {x, y, 0}; }
    ofVec3f getCenter() const { return {x + width * 0.5f, y + height * 0.5f, 0}; }
    float getArea() const;

    // Strict on all four sides: min < p < max on both axes.
    bool inside(float px, float py) const;
    bool inside(const ofVec3f& p) const { return inside(p.x, p.y); }

    bool operator==(const ofRectangle& o) const {
        return x == o.x && y == o.y && width == o.width && height == o.height;
    }
    bool operator!=(const ofRectangle& o) const { return !(*this == o); }
};

std::ostream& operator<<(std::ostream& os, const ofRectangle& r);
