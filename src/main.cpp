#include "ofApp.h"
#include "ofMain.h"

int main() {
    ofSetupOpenGL(1024, 768, OF_WINDOW);
    // Value-initialised: the storage is zero-filled before the members are
    // constructed, so every plain member starts at 0 or false.
    ofRunApp(new ofApp());
    return 0;
}
