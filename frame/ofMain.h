#pragma once
// The one header the installation includes: the whole application frame.

#include "ofColor.h"
#include "ofRectangle.h"
#include "ofVec2f.h"
#include "ofVec3f.h"

#include "ofDirectory.h"
#include "ofLog.h"
#include "ofMath.h"
#include "ofThread.h"
#include "ofTime.h"
#include "ofUtils.h"

#include "ofEvent.h"
#include "ofEvents.h"

#include "ofAppRunner.h"
#include "ofBaseApp.h"

#if __has_include("ofParameter.h")
#include "ofParameter.h"
#endif
#if __has_include("ofGraphics.h")
#include "ofGraphics.h"
#endif
#if __has_include("ofPixels.h")
#include "ofPixels.h"
#endif
#if __has_include("ofImage.h")
#include "ofImage.h"
#endif
#if __has_include("ofPolyline.h")
#include "ofPolyline.h"
#endif
#if __has_include("ofVideoGrabber.h")
#include "ofVideoGrabber.h"
#endif
