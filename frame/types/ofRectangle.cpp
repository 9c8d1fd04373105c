/*
 * Derives the edges, the area and the point test from a signed size, so a negative width or height
 * needs no special case.
 */
#include "ofRectangle.h"
#include <algorithm>
#include <cmath>

// With x 10 and width -4 the edges are 6 and 10.
float ofRectangle::getMinX() const { return std::min(x, x + width); }
float ofRectangle::getMaxX() const { return std::max(x, x + width); }
float ofRectangle::getMinY() const { return std::min(y, y + height); }
float ofRectangle::getMaxY() const { return std::max(y, y + height); }
float ofRectangle::getArea() const { return std::fabs(width) * std::fabs(height); }

bool ofRectangle::inside(float px, float py) const {
    // A zero width or height leaves no point inside.
    return px > getMinX() && py > getMinY() && px < getMaxX() && py < getMaxY();
}

std::ostream& operator<<(std::ostream& os, const ofRectangle& r) {
    return os << r.x << ", " << r.y << ", " << r.width << ", " << r.height;
}
