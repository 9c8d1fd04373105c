#pragma once
#include <atomic>
#include <mutex>
#include <thread>

// A worker thread with one lock. Subclasses override threadedFunction and
// loop while isThreadRunning().
class ofThread {
public:
    ofThread() = default;
    virtual ~ofThread();
    ofThread(const ofThread&) = delete;
    ofThread& operator=(const ofThread&) = delete;

    // blocking: lock() waits for the lock (true) or gives up at once (false).
    void startThread(bool blocking = true);
    // Asks the worker to stop; it ends at its next isThreadRunning() test.
    void stopThread();
    // Optionally asks it to stop, then joins it. A negative timeout waits as
    // long as it takes; returns at once when no worker runs.
    void waitForThread(bool callStopThread = true, long milliseconds = -1);
    bool isThreadRunning() const { return running_.load(); }

    bool lock();
    void unlock();
    std::thread::id getThreadId() const { return thread_.get_id(); }

protected:
    virtual void threadedFunction() {}
    std::mutex mutex;

private:
    std::thread thread_;
    std::atomic<bool> running_{false};
    std::atomic<bool> finished_{true};
    bool blocking_ = true;
};
