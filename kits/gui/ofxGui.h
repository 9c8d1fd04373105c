#pragma once
// The panel kit: panels of sliders and toggles bound to parameters, with
// their settings files.
#include "ofParameter.h"
#include "ofxBaseGui.h"
#include "ofxGuiGroup.h"
#include "ofxPanel.h"
#include "ofxSlider.h"
#include "ofxToggle.h"
