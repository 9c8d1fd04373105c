#include "ofThread.h"

#include <chrono>

#include "ofLog.h"

ofThread::~ofThread() {
    // A worker must be joined by its owner before destruction; joining here is
    // the last safeguard against std::terminate.
    if (thread_.joinable()) {
        stopThread();
        thread_.join();
    }
}

void ofThread::startThread(bool blocking) {
    if (running_.load() || thread_.joinable()) {
        ofLogWarning("ofThread") << "startThread(): thread already running";
        return;
    }
    blocking_ = blocking;
    running_.store(true);
    finished_.store(false);
    thread_ = std::thread([this] {
        threadedFunction();
        running_.store(false);
        finished_.store(true);
    });
}

void ofThread::stopThread() { running_.store(false); }

void ofThread::waitForThread(bool callStopThread, long milliseconds) {
    if (!thread_.joinable()) return;
    if (callStopThread) stopThread();
    if (milliseconds < 0) {
        thread_.join();
        return;
    }
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    // std::thread has no timed join: wait for the worker to flag its end.
    while (!finished_.load() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (finished_.load()) thread_.join();
}

bool ofThread::lock() {
    if (blocking_) {
        mutex.lock();
        return true;
    }
    return mutex.try_lock();
}

void ofThread::unlock() { mutex.unlock(); }
