#pragma once

// The sound sides of the application base. The installation plays and
// records no sound; the bases exist so an application carries them as the
// frame's applications do.
class ofBaseSoundInput {
public:
    virtual ~ofBaseSoundInput() = default;
    virtual void audioIn(float* input, int bufferSize, int nChannels, int deviceID, unsigned long long tickCount) {
        (void)deviceID;
        (void)tickCount;
        audioIn(input, bufferSize, nChannels);
    }
    virtual void audioIn(float* input, int bufferSize, int nChannels) { audioReceived(input, bufferSize, nChannels); }
    virtual void audioReceived(float*, int, int) {}
};

class ofBaseSoundOutput {
public:
    virtual ~ofBaseSoundOutput() = default;
    virtual void audioOut(float* output, int bufferSize, int nChannels, int deviceID, unsigned long long tickCount) {
        (void)deviceID;
        (void)tickCount;
        audioOut(output, bufferSize, nChannels);
    }
    virtual void audioOut(float* output, int bufferSize, int nChannels) {
        audioRequested(output, bufferSize, nChannels);
    }
    virtual void audioRequested(float*, int, int) {}
};
