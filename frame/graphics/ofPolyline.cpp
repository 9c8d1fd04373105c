/*
 * Computes a polygon centroid from the stored points and hands drawing to the current renderer
 * with the current matrix and style.
 */
#include "ofPolyline.h"

#include <cmath>

#include "ofGraphics.h"

ofVec2f ofPolyline::getCentroid2D() const {
    if (points_.empty()) return {0, 0};
    double area2 = 0, cx = 0, cy = 0;
    for (std::size_t i = 0; i < points_.size(); ++i) {
        const ofVec3f& a = points_[i];
        const ofVec3f& b = points_[(i + 1) % points_.size()];
        // Signed cross products make either winding work, as the sign cancels in the division; a
        // unit square from the origin gives area2 2, cx 3, so 3 / 6 = 0.5.
        double cross = (double)a.x * b.y - (double)b.x * a.y;
        area2 += cross;
        cx += (a.x + b.x) * cross;
        cy += (a.y + b.y) * cross;
    }
    if (std::fabs(area2) < 1e-9) {
        double mx = 0, my = 0;
        for (const auto& p : points_) { mx += p.x; my += p.y; }
        return {(float)(mx / points_.size()), (float)(my / points_.size())};
    }
    return {(float)(cx / (3.0 * area2)), (float)(cy / (3.0 * area2))};
}

void ofPolyline::draw() const {
    if (points_.empty()) return;
    ofGetRenderer().drawPolyline(points_, closed_, ofGetCurrentMatrix(), ofGetStyle());
}
