#pragma once
// The one header the installation includes: the whole application frame.

#include "ofColor.h"
#include "ofRectangle.h"
#include "ofVec2f.h"
#include "ofVec3f.h"

#include "ofDirectory.h"
#include "ofLog.h"
#include "ofMath.h"
#include "ofTextEncoding.h"
#include "ofThread.h"
#include "ofTime.h"
#include "ofUtils.h"

#include "ofEvent.h"
#include "ofEvents.h"

#include "ofAppRunner.h"
#include "ofBaseApp.h"

#include "ofParameter.h"

#include "ofBaseRenderer.h"
#include "ofGraphics.h"
#include "ofImage.h"
#include "ofPixels.h"
#include "ofPolyline.h"
#include "ofRecordingRenderer.h"
#include "ofTexture.h"

#include "ofVideoDevice.h"
#include "ofVideoGrabber.h"
