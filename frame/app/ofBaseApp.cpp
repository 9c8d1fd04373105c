/*
 * Stores the event's position, truncated toward zero (12.9 gives 12), in mouseX and mouseY before
 * calling the plain form, so overrides reading those members see the current event.
 */
#include "ofBaseApp.h"

void ofBaseApp::mouseMoved(ofMouseEventArgs& m) {
    mouseX = (int)m.x;
    mouseY = (int)m.y;
    mouseMoved(mouseX, mouseY);
}

void ofBaseApp::mouseDragged(ofMouseEventArgs& m) {
    mouseX = (int)m.x;
    mouseY = (int)m.y;
    mouseDragged(mouseX, mouseY, m.button);
}

void ofBaseApp::mousePressed(ofMouseEventArgs& m) {
    mouseX = (int)m.x;
    mouseY = (int)m.y;
    mousePressed(mouseX, mouseY, m.button);
}

void ofBaseApp::mouseReleased(ofMouseEventArgs& m) {
    mouseX = (int)m.x;
    mouseY = (int)m.y;
    mouseReleased(mouseX, mouseY, m.button);
}
