// Writes the demo's settings files, laid out for a 1920 x 1080 screen: the
// controller's own panels are built with their defaults, the layout values
// set, and every panel saved as the installation itself saves it.
//   demo_settings DATA_FOLDER
#include <cstdio>

#include "ofApp.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: demo_settings DATA_FOLDER\n");
        return 2;
    }
    ofSetDataPathRoot(argv[1]);
    ofSetWindowSizeForTesting(1920, 1080);
    auto app = std::make_unique<ofApp>();
    app->versionNum = "v_22";
    app->setupPanels();

    // The big grid's names under each portrait; the small grid's above.
    app->grid.font_y = 800;
    app->grid.font_size = 40;
    app->grid.font_lineHeight = 34;
    app->grid.font_ySmall = 12;
    app->grid.font_sizeSmall = 13;
    app->grid.font_lineHeightSmall = 14;
    app->smallGrid_y = 780;

    // The viewer on the left, the picked portrait beside, the text right.
    app->livePortrait_x = 40;
    app->livePortrait_y = 40;
    app->livePortrait_w = 520;
    app->livePortrait_h = 700;
    app->pickedPortrait_x = 560;
    app->pickedPortrait_y = -40;
    app->pickedP_scaler = 0.9f;
    app->pickedPortrait.bigFont_y = 730;
    app->pickedPortrait.bigFontSize = 34;
    app->pickedPortrait.bigFont_lineHeight = 38;
    app->infoText_x = 1110;
    app->infoText_y = 160;
    app->infoText_fontSize = 24;
    app->infoText_lineHeight = 46;

    app->saveGui();
    std::printf("demo_settings: wrote the eight settings files in %s\n", argv[1]);
    return 0;
}
