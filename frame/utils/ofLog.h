#pragma once
#include <functional>
#include <sstream>
#include <string>

enum ofLogLevel { OF_LOG_VERBOSE, OF_LOG_NOTICE, OF_LOG_WARNING, OF_LOG_ERROR, OF_LOG_FATAL_ERROR, OF_LOG_SILENT };

void ofSetLogLevel(ofLogLevel level);
ofLogLevel ofGetLogLevel();

// For tests: while a capture is set, each line that would be written goes to
// it instead (the same text, line end included), from whichever thread logs;
// an empty function ends the capture.
void ofSetLogCapture(std::function<void(const std::string& line)> capture);

// One log line, written when the object goes out of scope:
//   ofLogNotice() << "found " << n;       ofLogError("ofImage") << "cannot read " << file;
// Notice and verbose lines go to standard output, warnings and errors to
// standard error; every line is flushed.
class ofLog {
public:
    explicit ofLog(ofLogLevel level = OF_LOG_NOTICE, const std::string& module = "");
    ofLog(ofLogLevel level, const std::string& module, const std::string& message);
    ~ofLog();
    ofLog(const ofLog&) = delete;
    ofLog& operator=(const ofLog&) = delete;

    template <class T>
    ofLog& operator<<(const T& value) {
        stream_ << value;
        return *this;
    }

private:
    ofLogLevel level_;
    std::string module_;
    std::ostringstream stream_;
};

class ofLogVerbose : public ofLog {
public:
    explicit ofLogVerbose(const std::string& module = "") : ofLog(OF_LOG_VERBOSE, module) {}
};
class ofLogNotice : public ofLog {
public:
    explicit ofLogNotice(const std::string& module = "") : ofLog(OF_LOG_NOTICE, module) {}
};
class ofLogWarning : public ofLog {
public:
    explicit ofLogWarning(const std::string& module = "") : ofLog(OF_LOG_WARNING, module) {}
};
class ofLogError : public ofLog {
public:
    explicit ofLogError(const std::string& module = "") : ofLog(OF_LOG_ERROR, module) {}
};
