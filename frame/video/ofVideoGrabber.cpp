/*
 * Finds video files and V4L2 cameras, opens one of them and brings its frames to the caller as RGB
 * of a fixed size. A worker thread reads the source and converts each frame into spare_, which
 * changes places with back_ under mutex_; update() then swaps back_ with pixels_ on the caller's
 * thread. So three buffers circulate and neither side waits for the other's pixel work. A device
 * id counts only at the next initGrabber, which stops an earlier worker before it touches the
 * sizes and buffers. Tests can replace the device list and hand frames in by the same path.
 */
#include "ofVideoGrabber.h"

#include <fcntl.h>
#include <linux/videodev2.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <opencv2/imgproc.hpp>
#include <opencv2/videoio.hpp>

#include "ofCvInThisThread.h"
#include "ofLog.h"
#include "ofUtils.h"

namespace fs = std::filesystem;

namespace {

// The device list a test has set in place of the system's, guarded by its
// mutex (a camera's worker thread asks whether its device is a fake one).
struct TestDeviceList {
    std::mutex m;
    bool used = false;
    std::vector<ofVideoDevice> devices;
};
TestDeviceList testDevices;

bool isFakeDevice(const ofVideoDevice& d) {
    std::lock_guard<std::mutex> lock(testDevices.m);
    return testDevices.used && d.hardwareName == ofVideoGrabber::fakeDeviceName;
}

// Goes by the extension alone, in either case ("Clip.MP4" passes); whether the file really plays
// is found out when initGrabber reads its first frame.
bool isVideoFile(const fs::path& p) {
    std::string ext = ofToLower(p.extension().string());
    return ext == ".avi" || ext == ".mp4" || ext == ".mov" || ext == ".mkv" || ext == ".m4v";
}

// A missing folder simply means no recorded cameras. The ids stay 0 here, as listDevices numbers
// the joined list.
std::vector<ofVideoDevice> recordedCameras() {
    std::vector<ofVideoDevice> out;
    std::error_code ec;
    fs::path folder = ofToDataPath("camera", true);
    if (!fs::is_directory(folder, ec)) return out;
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(folder, ec)) {
        std::string name = e.path().filename().string();
        if (name.empty() || name[0] == '.') continue;
        if (!e.is_regular_file(ec) || !isVideoFile(e.path())) continue;
        files.push_back(e.path());
    }
    // Directory iteration has no defined order; sorting keeps a file at the same id from one run
    // to the next.
    std::sort(files.begin(), files.end());
    for (const auto& f : files) {
        ofVideoDevice d;
        d.deviceName = "Recorded camera " + f.filename().string();
        d.hardwareName = f.string();
        d.bRecorded = true;
        d.bAvailable = std::ifstream(f, std::ios::binary).good();
        out.push_back(d);
    }
    return out;
}

// The first line of a small file, trimmed. A file that cannot be read gives an empty string, for
// which v4l2Devices falls back to the node's name.
std::string trimmedFile(const fs::path& p) {
    std::ifstream in(p);
    std::string s;
    std::getline(in, s);
    return ofTrim(s);
}

std::vector<ofVideoDevice> v4l2Devices() {
    std::vector<std::pair<int, ofVideoDevice>> found;
    std::error_code ec;
    fs::path sys = "/sys/class/video4linux";
    if (!fs::is_directory(sys, ec)) return {};
    for (const auto& e : fs::directory_iterator(sys, ec)) {
        std::string node = e.path().filename().string();
        if (node.rfind("video", 0) != 0) continue;
        char* end = nullptr;
        long n = std::strtol(node.c_str() + 5, &end, 10);
        // Takes only names that are "video" plus a number: "video" alone has no digits to read,
        // and "video1x" leaves text after them.
        if (end == node.c_str() + 5 || *end != '\0') continue;

        ofVideoDevice d;
        d.hardwareName = "/dev/" + node;
        d.deviceName = trimmedFile(e.path() / "name");
        if (d.deviceName.empty()) d.deviceName = node;

        int fd = ::open(d.hardwareName.c_str(), O_RDWR | O_NONBLOCK);
        if (fd >= 0) {
            v4l2_capability caps{};
            bool capture = false;
            if (::ioctl(fd, VIDIOC_QUERYCAP, &caps) == 0) {
                // On a device with several nodes, capabilities describes the whole device and
                // device_caps this node alone. Where the driver fills in device_caps it must be
                // used, or a camera's metadata node would pass as a capture node.
                unsigned c = (caps.capabilities & V4L2_CAP_DEVICE_CAPS) ? caps.device_caps : caps.capabilities;
                capture = (c & (V4L2_CAP_VIDEO_CAPTURE | V4L2_CAP_VIDEO_CAPTURE_MPLANE)) != 0;
            }
            ::close(fd);
            // Metadata and output nodes are not cameras.
            if (!capture) continue;
            d.bAvailable = true;
        }
        // A node we may not open stays in the list, marked unavailable, so
        // the operator sees it.
        found.emplace_back((int)n, d);
    }
    // Sorted by number, since sorting by name would put video10 before video2.
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<ofVideoDevice> out;
    for (auto& f : found) out.push_back(f.second);
    return out;
}

}  // namespace

// What the worker needs for one opened source. It holds its own copy of the device entry, so a
// later change of the device list does not reach a running capture.
struct ofVideoGrabber::Capture {
    cv::VideoCapture cap;
    ofVideoDevice device;
    cv::Mat first;  // a recorded camera's first frame, read while opening
};

ofVideoGrabber::ofVideoGrabber() = default;

// The worker uses this object's members, and destroying a std::thread that is still joinable ends
// the program, so it is joined first.
ofVideoGrabber::~ofVideoGrabber() { close(); }

std::vector<ofVideoDevice> ofVideoGrabber::listDevices() const {
    std::vector<ofVideoDevice> list;
    {
        std::lock_guard<std::mutex> lock(testDevices.m);
        if (testDevices.used) {
            list = testDevices.devices;
        } else {
            list = recordedCameras();
            std::vector<ofVideoDevice> real = v4l2Devices();
            list.insert(list.end(), real.begin(), real.end());
        }
    }
    // Ids are positions in the joined list, so they can shift when a file or a camera is added or
    // removed.
    for (std::size_t i = 0; i < list.size(); i++) list[i].id = (int)i;
    return list;
}

void ofVideoGrabber::setDeviceListForTesting(const std::vector<ofVideoDevice>& devices) {
    std::lock_guard<std::mutex> lock(testDevices.m);
    testDevices.devices = devices;
    testDevices.used = true;
}

void ofVideoGrabber::clearDeviceListForTesting() {
    std::lock_guard<std::mutex> lock(testDevices.m);
    testDevices.devices.clear();
    testDevices.used = false;
}

void ofVideoGrabber::setDeviceID(int id) { deviceId_ = id; }

// After a valid size, every failure still leaves a black frame of that size in place, with
// isInitialized() false. An invalid size returns before the old size and frame are touched.
bool ofVideoGrabber::initGrabber(int w, int h, bool useTexture) {
    // The worker reads width_ and height_ without a lock, and back_ is reallocated below without
    // one, so it must have ended before they change.
    close();
    if (w < 1 || h < 1) {
        ofLogError("ofVideoGrabber") << "initGrabber: invalid size " << w << "x" << h;
        return false;
    }
    width_ = w;
    height_ = h;
    useTexture_ = useTexture;
    // The frame is there, black, from the start, so callers can turn and
    // copy it before the first capture.
    pixels_.allocate(w, h, 3);
    back_.allocate(w, h, 3);
    backNew_ = false;
    frameNew_ = false;

    std::vector<ofVideoDevice> devices = listDevices();
    // The list has just been read afresh, so the id is a position in it as it stands now; with
    // three devices, 0 to 2 are accepted.
    if (deviceId_ < 0 || deviceId_ >= (int)devices.size()) {
        ofLogError("ofVideoGrabber") << "no video device " << deviceId_ << " (" << devices.size()
                                     << " listed); no frames will arrive";
        return false;
    }
    auto cap = std::make_shared<Capture>();
    cap->device = devices[deviceId_];
    const ofVideoDevice& d = cap->device;
    if (!d.bAvailable) {
        ofLogError("ofVideoGrabber") << "device " << d.id << " \"" << d.deviceName << "\" (" << d.hardwareName
                                     << ") is unavailable; no frames will arrive";
        return false;
    }

    if (isFakeDevice(d)) {
        // Nothing to open and no capture thread: frames come only from
        // setFrameForTesting.
        ofLogNotice("ofVideoGrabber") << "opened " << d.id << ": " << d.deviceName << " at " << w << "x" << h;
        initialized_ = true;
        return true;
    }

    if (d.bRecorded) {
        cap->cap.open(d.hardwareName, cv::CAP_ANY);
        // Opening alone does not prove that the file decodes, so one frame is read as well. It is
        // kept in first and played first, so the recording loses nothing.
        if (!cap->cap.isOpened() || !cap->cap.read(cap->first) || cap->first.empty()) {
            ofLogError("ofVideoGrabber") << "cannot play recorded camera " << d.hardwareName
                                         << ": not a readable video file";
            return false;
        }
        double fps = cap->cap.get(cv::CAP_PROP_FPS);
        // captureLoop divides by this rate, so it must not be 0: a file that reports 0 or 1000 and
        // more plays at 30.
        sourceFps_ = (fps > 0 && fps < 1000) ? (float)fps : 30.f;
        // Its votes and its screen look alive: whoever reads the log must
        // learn that no live camera is watching.
        ofLogWarning("ofVideoGrabber") << "running on a recording, not a live camera: " << d.hardwareName
                                       << " (remove the data folder's camera/ to run on live cameras only)";
    } else {
        cap->cap.open(d.hardwareName, cv::CAP_V4L2);
        if (!cap->cap.isOpened()) {
            ofLogError("ofVideoGrabber") << "cannot open camera \"" << d.deviceName << "\" (" << d.hardwareName << ")";
            return false;
        }
        // The driver may settle on another size; deliverFrame scales whatever arrives to w x h.
        cap->cap.set(cv::CAP_PROP_FRAME_WIDTH, w);
        cap->cap.set(cv::CAP_PROP_FRAME_HEIGHT, h);
        // Only the newest frame matters; a deep driver queue would only add lag.
        cap->cap.set(cv::CAP_PROP_BUFFERSIZE, 1);
        double fps = cap->cap.get(cv::CAP_PROP_FPS);
        // Only reported through getSourceFrameRate, where 0 means unknown; a live camera's loop is
        // paced by its blocking reads.
        sourceFps_ = (fps > 0 && fps < 1000) ? (float)fps : 0.f;
    }

    ofLogNotice("ofVideoGrabber") << "opened " << d.id << ": " << d.deviceName << " at " << w << "x" << h;
    // Cleared before the thread starts, as close() left it set and the new loop would end at once.
    stop_ = false;
    initialized_ = true;
    thread_ = std::thread([this, cap] { captureLoop(cap); });
    return true;
}

// Can be called repeatedly, and with no worker running. A live camera's loop tests stop_ only
// between reads, so the join can last until the read in progress returns. The last frame stays in
// pixels_.
void ofVideoGrabber::close() {
    if (thread_.joinable()) {
        {
            // Setting stop_ under wakeMutex_ keeps it from falling between the playback loop's
            // test and its sleep, where the notification would be lost and the loop would sleep
            // until the next frame is due.
            std::lock_guard<std::mutex> lock(wakeMutex_);
            stop_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }
    initialized_ = false;
}

// Wraps the caller's bytes without copying them, so they must stay valid during the call, with
// rows tightly packed. Three channels are taken as RGB already, hence the code -1.
void ofVideoGrabber::deliver(const unsigned char* rgb, int w, int h, int channels) {
    cv::Mat in(h, w, CV_8UC(channels), const_cast<unsigned char*>(rgb));
    deliverFrame(in, channels == 1 ? cv::COLOR_GRAY2RGB : (channels == 4 ? cv::COLOR_RGBA2RGB : -1));
}

void ofVideoGrabber::deliverFrame(const cv::Mat& in, int code) {
    // The frame is converted (and scaled where its size differs) straight
    // into the spare buffer, which then changes places with the back buffer:
    // the conversion is the only pass over the pixels.
    std::lock_guard<std::mutex> filling(fillMutex_);
    // Checked for each frame because buffers circulate: the one that comes back from a swap may be
    // unallocated or of another size.
    if (spare_.getWidth() != width_ || spare_.getHeight() != height_ || spare_.getNumChannels() != 3)
        spare_.allocate(width_, height_, 3);
    // A header over spare_'s own bytes. Its size and type already match the result, so OpenCV
    // writes into them instead of allocating.
    cv::Mat out(height_, width_, CV_8UC3, spare_.getData());
    ofCvInThisThread([&] {
        if (in.cols == width_ && in.rows == height_) {
            if (code >= 0) cv::cvtColor(in, out, code);
            else in.copyTo(out);
        } else {
            cv::Mat rgb = in;
            if (code >= 0) cv::cvtColor(in, rgb, code);
            cv::resize(rgb, out, out.size(), 0, 0, cv::INTER_LINEAR);
        }
    });
    // Taken only for the swap, so update() never waits for a conversion. A frame that update() has
    // not fetched is replaced: at 30 captured frames and 10 updates a second, about two of three
    // are never seen.
    std::lock_guard<std::mutex> lock(mutex_);
    back_.swap(spare_);
    backNew_ = true;
}

void ofVideoGrabber::captureLoop(std::shared_ptr<Capture> c) {
    using clock = std::chrono::steady_clock;
    cv::Mat bgr;
    // OpenCV delivers colour as BGR, so red and blue change places here. Frames with neither 1 nor
    // 3 channels are dropped.
    auto handOver = [&](const cv::Mat& m) {
        if (m.channels() == 3) deliverFrame(m, cv::COLOR_BGR2RGB);
        else if (m.channels() == 1) deliverFrame(m, cv::COLOR_GRAY2RGB);
    };
    const std::string& name = c->device.deviceName;

    if (c->device.bRecorded) {
        // Real-time playback at the file's own rate, looped.
        const double fps = sourceFps_.load();
        // At 25 frames per second the period is 40 ms.
        const auto period = std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(1.0 / fps));
        auto due = clock::now();
        cv::Mat frame = c->first;
        while (!stop_) {
            if (frame.empty()) {
                if (!c->cap.read(frame) || frame.empty()) {
                    // End of the file: start again from the top.
                    c->cap.release();
                    if (!c->cap.open(c->device.hardwareName, cv::CAP_ANY) || !c->cap.read(frame) || frame.empty()) {
                        ofLogError("ofVideoGrabber") << "recorded camera " << c->device.hardwareName
                                                     << " stopped delivering frames";
                        return;
                    }
                }
            }
            handOver(frame);
            // An empty frame makes the next round read a new one; only the first round starts with
            // a frame in hand.
            frame.release();
            // Counted from the previous due time, not from now, so that time spent decoding does
            // not slow the playback: after 10 ms of work in a 40 ms period, the wait is 30 ms.
            due += period;
            auto now = clock::now();
            // After a stall (a slow machine, a debugger) resume at the
            // normal pace instead of racing to catch up.
            if (now - due > std::chrono::seconds(1)) due = now;
            std::unique_lock<std::mutex> lock(wakeMutex_);
            wake_.wait_until(lock, due, [this] { return stop_.load(); });
        }
        return;
    }

    while (!stop_) {
        if (!c->cap.read(bgr) || bgr.empty()) {
            // A read that fails while the grabber is closing is no fault of the camera and is not
            // logged.
            if (stop_) break;
            ofLogError("ofVideoGrabber") << "camera \"" << name << "\" (" << c->device.hardwareName
                                         << ") stopped delivering frames";
            // The thread ends here but stays joinable until close(), and isInitialized() remains
            // true; update() just finds nothing new.
            return;
        }
        handOver(bgr);
    }
}

// Swapping hands the frame over without copying, and references from getPixelsRef() stay valid but
// show the new frame. With nothing new, pixels_ keeps the previous one.
void ofVideoGrabber::update() {
    frameNew_ = false;
    std::lock_guard<std::mutex> lock(mutex_);
    if (!backNew_) return;
    pixels_.swap(back_);
    backNew_ = false;
    frameNew_ = true;
    imageDirty_ = useTexture_;
}

// The frame goes to the back buffer, so it shows only after the next update().
void ofVideoGrabber::setFrameForTesting(const ofPixels& rgbPixels) {
    if (!rgbPixels.isAllocated()) return;
    if (width_ == 0 || height_ == 0) {
        width_ = 640;
        height_ = 480;
        pixels_.allocate(width_, height_, 3);
    }
    deliver(rgbPixels.getData(), rgbPixels.getWidth(), rgbPixels.getHeight(), rgbPixels.getNumChannels());
}

void ofVideoGrabber::draw(float x, float y) const { draw(x, y, (float)width_, (float)height_); }

void ofVideoGrabber::draw(float x, float y, float w, float h) const {
    // Filling the image waits until a draw needs it, so several updates between two draws cost one
    // upload.
    if (imageDirty_) {
        image_.setFromPixels(pixels_);
        imageDirty_ = false;
    }
    image_.draw(x, y, w, h);
}
