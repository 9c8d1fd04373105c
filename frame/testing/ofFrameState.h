#pragma once

// The frame's process-wide state, one named struct per concern at the top of
// its source file:
//
//   runner    Runner          app/ofAppRunner.cpp       the window, the attached
//             (pendingSignalNumber beside it)           application and its listeners,
//                                                       the loop: frame count and rate,
//                                                       title, size without a window,
//                                                       keys held; a termination signal
//   events    ofCoreEvents    events/ofEvents.cpp       every event's listeners
//   input     InputState      events/ofEvents.cpp       keys and buttons held, pointer
//   graphics  GraphicsState   graphics/ofGraphics.cpp   style, matrix, their stacks,
//                                                       background, renderers; never
//                                                       destroyed, as images and fonts
//                                                       in static storage draw and
//                                                       release into it at exit
//   clock     TimeState       utils/ofTime.cpp          steady or test clock
//   data path DataPathState   utils/ofUtils.cpp         the data folder
//   random    RandomState     utils/ofMath.cpp          ofRandom's generator
//   log       (globals)       utils/ofLog.cpp           level and a test's capture
//   cameras   TestDeviceList  video/ofVideoGrabber.cpp  a test's device list
//
// Caches that no test can tell apart from fresh ones are never reset and
// never destroyed: the bitmap font (graphics/ofBitmapFont.cpp), the registry
// of textures holding GL names (graphics/ofTexture.cpp), the image content
// numbers and FreeImage's message handlers (graphics/ofImage.cpp).

namespace ofTesting {

// Every concern above back as a fresh process starts it, for tests that
// build one application after another in a process: the runner's loop
// (resetRunnerState), input, drawing (ofResetGraphicsState; an installed
// renderer is uninstalled), the steady clock restarted and no test clock,
// the data folder unset, no test device list, the log level notice. The
// random source is seeded with a fixed value, so a run draws the same
// numbers whichever tests ran before it.
// Left as they are: the event listeners (each object removes its own), an
// open window and an attached application, and a log capture (its owner
// ends it).
void resetFrameState();

}  // namespace ofTesting
