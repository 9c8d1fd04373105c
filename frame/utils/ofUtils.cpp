/*
 * Trims, splits, lowercases and parses short strings, and turns file names into paths under one
 * data folder. That folder is a single value shared by the whole program: a caller sets it, or it
 * is worked out from the executable's place when first needed and then kept. Its trailing slash is
 * part of the value, and the path joining relies on it.
 */
#include "ofUtils.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
// The data folder that relative paths resolve against; empty until set or
// first asked for (then the folder "data" beside the program's folder).
// ofSetDataPathRoot("") empties it again.
struct DataPathState {
    std::string root;
};

DataPathState& dataPath() {
    static DataPathState s;
    return s;
}
}  // namespace

std::string ofTrim(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && std::isspace((unsigned char)s[b])) b++;
    while (e > b && std::isspace((unsigned char)s[e - 1])) e--;
    return s.substr(b, e - b);
}

// Pieces are trimmed before the empty test, so "a, ,b" split at "," with both options on gives "a"
// and "b".
std::vector<std::string> ofSplitString(const std::string& source, const std::string& delimiter,
                                       bool ignoreEmpty, bool trim) {
    std::vector<std::string> out;
    auto push = [&](std::string piece) {
        if (trim) piece = ofTrim(piece);
        if (!(ignoreEmpty && piece.empty())) out.push_back(piece);
    };
    // find() matches an empty delimiter without moving start on, so the loop below would never
    // end.
    if (delimiter.empty()) {
        push(source);
        return out;
    }
    size_t start = 0;
    while (true) {
        size_t at = source.find(delimiter, start);
        if (at == std::string::npos) {
            push(source.substr(start));
            break;
        }
        push(source.substr(start, at - start));
        start = at + delimiter.size();
    }
    return out;
}

bool ofIsStringInString(const std::string& haystack, const std::string& needle) {
    return haystack.find(needle) != std::string::npos;
}

std::string ofToLower(const std::string& s) {
    std::string out = s;
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

// Reading stops at the first character that does not fit: "12px" gives 12, "px" gives 0.
int ofToInt(const std::string& s) {
    std::istringstream in(s);
    int v = 0;
    in >> v;
    return v;
}

float ofToFloat(const std::string& s) {
    std::istringstream in(s);
    float v = 0;
    in >> v;
    return v;
}

std::string ofGetExecutableDir() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return "./";
    return exe.parent_path().string() + "/";
}

void ofSetDataPathRoot(const std::string& root) {
    std::string r = root;
    // The slash keeps the prefix test in ofToDataPath to whole folder names: under "data/",
    // "database/x" does not count as already resolved.
    if (!r.empty() && r.back() != '/') r += '/';
    dataPath().root = r;
}

std::string ofGetDataPathRoot() {
    if (dataPath().root.empty()) {
        fs::path p = fs::path(ofGetExecutableDir()) / ".." / "data";
        // Folds the ".." even when the folder does not exist: /opt/app/bin/ gives /opt/app/data/.
        dataPath().root = fs::weakly_canonical(p).string() + "/";
    }
    return dataPath().root;
}

std::string ofToDataPath(const std::string& path, bool absolute) {
    if (!path.empty() && path[0] == '/') return path;
    std::string root = ofGetDataPathRoot();
    // A path that already starts with the data folder is left as it is, so
    // resolving twice changes nothing.
    if (path.compare(0, root.size(), root) == 0) return path;
    std::string joined = root + path;
    if (absolute) return fs::absolute(joined).lexically_normal().string();
    return joined;
}
