#include "ofLog.h"

#include <cstdio>
#include <mutex>

namespace {
// The log's state: the level below which lines are dropped (constant-
// initialised, so a static's constructor or destructor may log at any time)
// and a test's capture of the lines.
ofLogLevel currentLevel = OF_LOG_NOTICE;
std::mutex logMutex;
std::function<void(const std::string&)> logCapture;  // guarded by logMutex

const char* levelName(ofLogLevel l) {
    switch (l) {
        case OF_LOG_VERBOSE: return "verbose";
        case OF_LOG_NOTICE: return "notice";
        case OF_LOG_WARNING: return "warning";
        case OF_LOG_ERROR: return "error";
        case OF_LOG_FATAL_ERROR: return "fatal";
        default: return "";
    }
}
}  // namespace

void ofSetLogLevel(ofLogLevel level) { currentLevel = level; }

void ofSetLogCapture(std::function<void(const std::string& line)> capture) {
    std::lock_guard<std::mutex> lock(logMutex);
    logCapture = std::move(capture);
}
ofLogLevel ofGetLogLevel() { return currentLevel; }

ofLog::ofLog(ofLogLevel level, const std::string& module) : level_(level), module_(module) {}

ofLog::ofLog(ofLogLevel level, const std::string& module, const std::string& message)
    : level_(level), module_(module) {
    stream_ << message;
}

ofLog::~ofLog() {
    if (level_ < currentLevel || level_ == OF_LOG_SILENT) return;
    std::lock_guard<std::mutex> lock(logMutex);
    if (logCapture) {
        std::string line = "[" + std::string(levelName(level_)) + "] ";
        if (!module_.empty()) line += module_ + ": ";
        logCapture(line + stream_.str() + "\n");
        return;
    }
    FILE* out = level_ >= OF_LOG_WARNING ? stderr : stdout;
    if (module_.empty())
        std::fprintf(out, "[%s] %s\n", levelName(level_), stream_.str().c_str());
    else
        std::fprintf(out, "[%s] %s: %s\n", levelName(level_), module_.c_str(), stream_.str().c_str());
    std::fflush(out);
}
