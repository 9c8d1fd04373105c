// The control panels: every adjustable value of the installation, its
// default and range, and the settings files the panels keep them in.
#include <iostream>

#include "ofApp.h"

void ofApp::setupPanels() {
    const int W = ofGetWidth();
    const int H = ofGetHeight();

    gui_main.setup("QMR " + versionNum, "settings.xml", 10, 10);
    gui_main.setPosition(10, 20);

    // Reaches only the controls constructed from here on; the panels
    // themselves were built with the controller and keep the kit's colour.
    ofxBaseGui::setDefaultHeaderBackgroundColor(ofColor(255, 0, 0, 255));

    fps.set("fps", 0, 0, 120);
    gui_main.add(fps);

    gui_tracking.setup("tracking", "settings.xml", 10, 10);
    gui_tracking.setPosition(220, 20);
    showCamera.set("showCamera", true);
    gui_tracking.add(showCamera);
    mirror.set("mirror", false);
    gui_tracking.add(mirror);
    flip.set("flip", false);
    gui_tracking.add(flip);
    camRotateAmt.set("rotate cam", 1, 0, 3);
    gui_tracking.add(camRotateAmt);
    haarMinSize.set("haarMinSize", 50, 0, 2000);
    gui_tracking.add(haarMinSize);
    iterrations.set("iterrations", 10, 1, 25);
    gui_tracking.add(iterrations);
    attempts.set("attempts", 1, 1, 4);
    gui_tracking.add(attempts);
    tolerance.set("tolerance", 0.1f, 0.1f, 1.0f);
    gui_tracking.add(tolerance);
    gui_tracking.getFloatSlider("tolerance").setFineStep(0.1f);
    liveFaceFound.set("liveFaceFound", false);
    gui_tracking.add(liveFaceFound);
    faceLostDuration.set("faceLostDuration", 5.f, 1.f, 30.f);
    gui_tracking.add(faceLostDuration);
    faceLostZoomWait.set("faceLostZoomWait", 1.f, 0.f, 30.f);
    gui_tracking.add(faceLostZoomWait);
    faceLostTimeDiff.set("faceLostTimeDiff", 5.f, 1.f, 30.f);
    gui_tracking.add(faceLostTimeDiff);
    faceFoundDuration.set("faceFoundDuration", 5.f, 1.f, 30.f);
    gui_tracking.add(faceFoundDuration);
    faceFoundTimeDiff.set("faceFoundTimeDiff", 5.f, 1.f, 30.f);
    gui_tracking.add(faceFoundTimeDiff);
    exclusionDuration.set("exclusionDuration", 20.f, 0.f, 100.f);
    gui_tracking.add(exclusionDuration);

    gui_livePortrait.setup("live portrait", "settings.xml", 10, 10);
    gui_livePortrait.setPosition(430, 20);
    showLivePortrait.set("showLivePortrait", true);
    gui_livePortrait.add(showLivePortrait);
    livePortrait_x.set("livePortrait_x", W / 2, 0, W);
    gui_livePortrait.add(livePortrait_x);
    livePortrait_y.set("livePortrait_y", H / 2, 0, 1200);
    gui_livePortrait.add(livePortrait_y);
    livePortrait_w.set("livePortrait_w", H / 2, 0, W);
    gui_livePortrait.add(livePortrait_w);
    livePortrait_h.set("livePortrait_h", H / 2, 0, H);
    gui_livePortrait.add(livePortrait_h);
    horizPadding.set("horizPadding", 40, 0, 80);
    gui_livePortrait.add(horizPadding);
    liveZoomIn.set("liveZoomIn", 0.1f, 0.f, 1.f);
    gui_livePortrait.add(liveZoomIn);
    gui_livePortrait.getFloatSlider("liveZoomIn").setFineStep(0.001f);
    liveZoomOut.set("liveZoomOut", 0.1f, 0.f, 1.f);
    gui_livePortrait.add(liveZoomOut);
    gui_livePortrait.getFloatSlider("liveZoomOut").setFineStep(0.001f);

    gui_grid.setup("grid", "settings.xml", 10, 10);
    gui_grid.setPosition(640, 20);
    grid.font_y.set("font_y", 0, 0, 900);
    gui_grid.add(grid.font_y);
    grid.font_size.set("font_size", 50, 0, 60);
    gui_grid.add(grid.font_size);
    grid.font_lineHeight.set("font_lineHeight", 10, 0, 100);
    gui_grid.add(grid.font_lineHeight);
    grid.font_ySmall.set("font_ySmall", 0, 0, 900);
    gui_grid.add(grid.font_ySmall);
    grid.font_sizeSmall.set("font_sizeSmall", 20, 0, 60);
    gui_grid.add(grid.font_sizeSmall);
    grid.font_lineHeightSmall.set("font_lineHeightSmall", 10, 0, 100);
    gui_grid.add(grid.font_lineHeightSmall);
    smallGrid_y.set("smallGrid_y", 850, 0, H);
    gui_grid.add(smallGrid_y);

    gui_gridMovement.setup("gridMovement", "settings.xml", 10, 10);
    gui_gridMovement.setPosition(850, 20);
    goToID.set("goToID", 0, 0, 42);
    gui_gridMovement.add(goToID);
    zoomStage.set("zoomStage", 0, 0, 5);
    gui_gridMovement.add(zoomStage);
    gridSwitch_duration.set("gridSwitch_duration", 5.f, 1.f, 20.f);
    gui_gridMovement.add(gridSwitch_duration);
    gui_gridMovement.getFloatSlider("gridSwitch_duration").setFineStep(0.01f);
    grid_tweenStepping.set("grid_tweenStepping", 0.02f, 0.001f, 0.04f);
    gui_gridMovement.add(grid_tweenStepping);
    gui_gridMovement.getFloatSlider("grid_tweenStepping").setFineStep(0.001f);
    defaultZoom_in.set("defaultZoom_in", 2.43f, 0.1f, 3.0f);
    gui_gridMovement.add(defaultZoom_in);
    gui_gridMovement.getFloatSlider("defaultZoom_in").setFineStep(0.01f);
    zoomIn_oneStep.set("zoomIn_oneStep", 0.01f, 0.001f, 0.05f);
    gui_gridMovement.add(zoomIn_oneStep);
    gui_gridMovement.getFloatSlider("zoomIn_oneStep").setFineStep(0.001f);
    defaultZoom_mid.set("defaultZoom_mid", 0.8125f, 0.1f, 2.0f);
    gui_gridMovement.add(defaultZoom_mid);
    gui_gridMovement.getFloatSlider("defaultZoom_mid").setFineStep(0.01f);
    zoomMid_oneStep.set("zoomMid_oneStep", 0.01f, 0.001f, 0.05f);
    gui_gridMovement.add(zoomMid_oneStep);
    gui_gridMovement.getFloatSlider("zoomMid_oneStep").setFineStep(0.001f);
    defaultZoom_out.set("defaultZoom_out", 0.2075f, 0.1f, 2.0f);
    gui_gridMovement.add(defaultZoom_out);
    gui_gridMovement.getFloatSlider("defaultZoom_out").setFineStep(0.01f);
    zoomOut_oneStep.set("zoomOut_oneStep", 0.01f, 0.001f, 1.0f);
    gui_gridMovement.add(zoomOut_oneStep);
    gui_gridMovement.getFloatSlider("zoomOut_oneStep").setFineStep(0.001f);

    gui_image.setup("picked portrait", "settings.xml", 10, 10);
    gui_image.setPosition(10, 370);
    pickedPortrait_x.set("pickedPortrait_x", 0, -500, W);
    gui_image.add(pickedPortrait_x);
    pickedPortrait_y.set("pickedPortrait_y", H / 2, 0, H);
    gui_image.add(pickedPortrait_y);
    pickedP_scaler.set("pickedP_scaler", 1.0f, 0.3f, 3.0f);
    gui_image.add(pickedP_scaler);
    gui_image.getFloatSlider("pickedP_scaler").setFineStep(0.001f);
    pickedPortrait.bigFont_y.set("bigFont_y", 100, 0, 1000);
    gui_image.add(pickedPortrait.bigFont_y);
    pickedPortrait.bigFontSize.set("bigFontSize", 20, 0, 60);
    gui_image.add(pickedPortrait.bigFontSize);
    pickedPortrait.bigFont_lineHeight.set("bigFont_lineHeight", 10, 0, 100);
    gui_image.add(pickedPortrait.bigFont_lineHeight);

    gui_infoText.setup("info text", "settings.xml", 10, 10);
    gui_infoText.setPosition(220, 370);
    infoText_x.set("infoText_x", W / 2, 0, W);
    gui_infoText.add(infoText_x);
    infoText_y.set("infoText_y", H / 2, 0, H);
    gui_infoText.add(infoText_y);
    infoText_fontSize.set("infoText_fontSize", 10, 0, 100);
    gui_infoText.add(infoText_fontSize);
    infoText_lineHeight.set("infoText_lineHeight", 10, 0, 100);
    gui_infoText.add(infoText_lineHeight);
    language.set("language", 0, 0, 1);
    gui_infoText.add(language);
}

void ofApp::loadPanels() {
    std::cout << "load gui" << std::endl;
    gui_main.loadFromFile("gui_main.xml");
    gui_grid.loadFromFile("gui_grid.xml");
    gui_gridMovement.loadFromFile("gui_gridMovement.xml");
    gui_livePortrait.loadFromFile("gui_livePortrait.xml");
    gui_tracking.loadFromFile("gui_tracking.xml");
    gui_image.loadFromFile("gui_image.xml");
    gui_infoText.loadFromFile("gui_infoText.xml");

    // The installation always starts with its screen clean, whatever was
    // saved while an operator worked on it.
    showGui = false;
    showCamera = false;
    ofHideCursor();
    std::cout << "done load gui" << std::endl;
}

void ofApp::clampLiveZoom() {
    liveZoomIn = ofClamp(liveZoomIn, 0, 1);
    liveZoomOut = ofClamp(liveZoomOut, 0, 1);
}

void ofApp::saveGui() {
    gui_main.saveToFile("gui_main.xml");
    gui_livePortrait.saveToFile("gui_livePortrait.xml");
    gui_usbCam.saveToFile("gui_usbCam.xml");
    gui_tracking.saveToFile("gui_tracking.xml");
    gui_image.saveToFile("gui_image.xml");
    gui_grid.saveToFile("gui_grid.xml");
    gui_gridMovement.saveToFile("gui_gridMovement.xml");
    gui_infoText.saveToFile("gui_infoText.xml");
}
