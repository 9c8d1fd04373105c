#pragma once
#include <sstream>
#include <string>
#include <vector>

// A value as an output stream writes it with no manipulators: ints in decimal,
// floats and doubles with 6 significant digits in the shorter form.
template <class T>
std::string ofToString(const T& value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

// Splits at every occurrence of the delimiter; empty pieces are kept unless
// ignoreEmpty, pieces are trimmed of white space when trim.
std::vector<std::string> ofSplitString(const std::string& source, const std::string& delimiter,
                                       bool ignoreEmpty = false, bool trim = false);
std::string ofTrim(const std::string& s);
bool ofIsStringInString(const std::string& haystack, const std::string& needle);
std::string ofToLower(const std::string& s);

int ofToInt(const std::string& s);
float ofToFloat(const std::string& s);

// The data folder. By default it is "data/" beside the folder that holds the
// executable (bin/QMR_22 uses the repository's data/).
// An empty root goes back to that default.
void ofSetDataPathRoot(const std::string& root);
std::string ofGetDataPathRoot();
// A path relative to the data folder; absolute paths pass unchanged.
std::string ofToDataPath(const std::string& path, bool absolute = false);

// The folder that holds the running executable, with a trailing slash.
std::string ofGetExecutableDir();
