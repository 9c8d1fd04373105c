#pragma once
#include <string>

// One entry of the camera list.
struct ofVideoDevice {
    // The position in the list; setDeviceID takes it.
    int id = 0;
    // What the operator sees: the kernel's name of a V4L2 device, or
    // "Recorded camera <file name>" for a video file of the data folder.
    std::string deviceName;
    // Where it is opened from: "/dev/videoN" or the video file's path.
    std::string hardwareName;
    // A recorded camera rather than a device.
    bool bRecorded = false;
    // It can be opened (a readable file; a V4L2 node that opens as a
    // capture device).
    bool bAvailable = false;
};
