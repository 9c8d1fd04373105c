// The operator's keys and the double click in the bottom-right corner. The
// panels' listeners have seen every event first.
#include <cstdint>

#include "ofApp.h"

void ofApp::keyReleased(int key) {
    switch (key) {
        case OF_KEY_TAB:  // the intro again, for longer
            introStart = ofGetElapsedTimef();
            introDuration = 30.0f;
            break;
        case OF_KEY_SPACE:  // next language
            language = language + 1;
            if (language > language.getMax()) language = 0;
            gui_infoText.saveToFile(settingsFile(gui_infoText));
            break;
        case 'f':
            ofShowCursor();
            ofToggleFullscreen();
            break;
        case 'g':  // the panels alone
            showGui = !showGui;
            break;
        default:
            break;
    }

    if (ofGetKeyPressed(OF_KEY_CONTROL) && ofGetKeyPressed(OF_KEY_ALT)) {
        // A platform may report the letter rather than its control code; a
        // plain 'g' stays itself, as it has switched the panels above.
        const int controlC = ofKeyWithControl('c'), controlG = ofKeyWithControl('g');
        int code = key;
        if (key == 'c' || key == 'C') code = controlC;
        if (key == 'G') code = controlG;
        if (code == controlC) {
            showCamera = !showCamera;
        } else if (code == controlG) {
            bool wasShown = showGui;
            showGui = !wasShown;
            if (wasShown) {
                ofHideCursor();
                saveGui();
            } else {
                ofShowCursor();
            }
        }
    }
}

void ofApp::mouseReleased(int x, int y, int) {
    int W = ofGetWidth();
    int H = ofGetHeight();
    ofRectangle corner((float)(W - 200), (float)(H - 200), 200, 200);
    uint32_t now = (uint32_t)ofGetElapsedTimeMillis();
    if (!corner.inside((float)x, (float)y)) return;

    // Unsigned 32-bit difference: the wrap of the low 32 bits after about
    // 49.7 days does not break the double click.
    if (lastClickMillis != 0 && (uint32_t)(now - (uint32_t)lastClickMillis) <= 249u) {
        bool wasShown = showGui;
        showGui = !wasShown;
        if (wasShown) {
            saveGui();
            ofHideCursor();
            showCamera = false;
        } else {
            ofShowCursor();
            showCamera = true;
        }
    }
    lastClickMillis = (int)now;
}
