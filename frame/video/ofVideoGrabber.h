#pragma once
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "ofImage.h"
#include "ofPixels.h"
#include "ofVideoDevice.h"

namespace cv {
class Mat;
}

// The camera. Frames are captured on the grabber's own thread under its own
// lock; update() takes the newest one over on the caller's thread, and
// getPixelsRef() is that frame as 8-bit RGB at the size asked for in
// initGrabber (frames of another size are scaled to it).
//
// The device list holds, first, one recorded camera per video file in the
// data folder's "camera/" folder (sorted by name), played at the file's own
// frame rate in a loop, and then the V4L2 capture devices in the order of
// their /dev/videoN numbers, named as the kernel names them. So a machine
// without a camera still has a viewer, and a real camera, listed later, wins
// a "last device" choice. V4L2 nodes that cannot capture video (the metadata
// nodes many USB cameras add) are not listed.
//
// A device that fails to open, or that stops delivering frames mid-run, is
// logged once; the grabber then simply brings no new frames.
class ofVideoGrabber {
public:
    ofVideoGrabber();
    ~ofVideoGrabber();
    ofVideoGrabber(const ofVideoGrabber&) = delete;
    ofVideoGrabber& operator=(const ofVideoGrabber&) = delete;

    // The devices as described above, ids = list positions.
    std::vector<ofVideoDevice> listDevices() const;
    // The device that initGrabber opens (default 0).
    void setDeviceID(int id);
    int getDeviceID() const { return deviceId_; }
    // Opens the chosen device and starts capturing at w x h. False (and a
    // logged reason) when there is no such device or it cannot be opened.
    bool initGrabber(int w, int h, bool useTexture = true);
    bool setup(int w, int h, bool useTexture = true) { return initGrabber(w, h, useTexture); }
    // Stops the capture thread and closes the device.
    void close();
    bool isInitialized() const { return initialized_; }

    // Takes over the newest captured frame, if one came since the last call.
    void update();
    // True when the last update() brought a new frame.
    bool isFrameNew() const { return frameNew_; }
    // The newest frame taken over by update(): RGB, width x height as asked
    // (zero-filled until the first frame).
    ofPixels& getPixelsRef() { return pixels_; }
    const ofPixels& getPixelsRef() const { return pixels_; }
    ofPixels& getPixels() { return pixels_; }
    float getWidth() const { return (float)width_; }
    float getHeight() const { return (float)height_; }
    // The frames per second the source delivers (the file's own rate for a
    // recorded camera); 0 when unknown.
    float getSourceFrameRate() const { return sourceFps_.load(); }

    // Draws the newest frame (uploaded when the grabber was opened with a
    // texture).
    void draw(float x, float y) const;
    void draw(float x, float y, float w, float h) const;

    // For tests: a device list that listDevices() answers instead of the
    // real one (ids are renumbered by position); clear to go back. A device
    // of that list whose hardwareName is fakeDeviceName opens without a
    // capture thread and brings only the frames handed in below.
    static void setDeviceListForTesting(const std::vector<ofVideoDevice>& devices);
    static constexpr const char* fakeDeviceName = "fake";
    static void clearDeviceListForTesting();
    // For tests: hands in a frame as if the capture thread had just
    // delivered it (scaled and converted like a captured one); works
    // without initGrabber, at 640 x 480 unless a size was asked for.
    void setFrameForTesting(const ofPixels& rgbPixels);

private:
    struct Capture;
    void captureLoop(std::shared_ptr<Capture> cap);
    void deliver(const unsigned char* rgb, int w, int h, int channels);
    // Converts by the cv::COLOR_ code (-1: already RGB) into the spare
    // buffer and hands it over as the newest frame.
    void deliverFrame(const cv::Mat& frame, int code);

    int deviceId_ = 0;
    int width_ = 0, height_ = 0;
    bool useTexture_ = true;
    bool initialized_ = false;
    bool frameNew_ = false;

    ofPixels pixels_;   // front: read by the caller's thread only
    mutable ofImage image_;  // for draw(), filled at the first draw after a new frame
    mutable bool imageDirty_ = false;

    std::mutex mutex_;  // guards back_ and backNew_
    ofPixels back_;
    bool backNew_ = false;
    std::mutex fillMutex_;  // guards spare_, filled outside mutex_
    ofPixels spare_;

    std::atomic<bool> stop_{false};
    std::atomic<float> sourceFps_{0.f};
    std::mutex wakeMutex_;
    std::condition_variable wake_;
    std::thread thread_;
};
