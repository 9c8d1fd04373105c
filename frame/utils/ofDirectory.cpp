/*
 * Reads a folder's entry names into a sorted list and builds paths from them on request. open()
 * only sets the folder and empties the list; listDir() fills it, applying the extensions given so
 * far, so allowExt() has to come first. The extensions outlast open() and close().
 */
#include "ofDirectory.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "ofLog.h"
#include "ofUtils.h"

namespace fs = std::filesystem;

void ofDirectory::open(const std::string& path) {
    path_ = ofToDataPath(path, false);
    names_.clear();
}

void ofDirectory::allowExt(const std::string& extension) {
    std::string e = ofToLower(extension);
    // ".JPG" and "jpg" are both stored as "jpg", the form listDir() compares with.
    if (!e.empty() && e[0] == '.') e.erase(0, 1);
    extensions_.push_back(e);
}

int ofDirectory::listDir() {
    names_.clear();
    std::error_code ec;
    fs::directory_iterator it(path_, ec);
    if (ec) {
        ofLogError("ofDirectory") << "listDir(): cannot list " << path_ << ": " << ec.message();
        return 0;
    }
    for (const auto& entry : it) {
        std::string name = entry.path().filename().string();
        if (name.empty() || name[0] == '.') continue;
        if (!extensions_.empty()) {
            std::error_code fec;
            // With a filter set, a folder is dropped even if its name ends in an allowed
            // extension.
            if (entry.is_directory(fec)) continue;
            std::string ext = entry.path().extension().string();
            // extension() keeps its full stop, while the stored extensions have none.
            if (!ext.empty() && ext[0] == '.') ext.erase(0, 1);
            ext = ofToLower(ext);
            if (std::find(extensions_.begin(), extensions_.end(), ext) == extensions_.end()) continue;
        }
        names_.push_back(name);
    }
    // directory_iterator gives entries in no specified order.
    std::sort(names_.begin(), names_.end());
    return (int)names_.size();
}

void ofDirectory::close() { names_.clear(); }

std::string ofDirectory::getPath(std::size_t i) const {
    std::string base = path_;
    if (!base.empty() && base.back() != '/') base += '/';
    // at() throws std::out_of_range for a bad index, so isDirectory() does as well.
    return base + names_.at(i);
}

bool ofDirectory::isDirectory(std::size_t i) const {
    std::error_code ec;
    return fs::is_directory(getPath(i), ec);
}

bool ofDirectory::doesDirectoryExist(const std::string& path, bool relativeToData) {
    std::error_code ec;
    return fs::is_directory(relativeToData ? ofToDataPath(path) : path, ec);
}

bool ofDirectory::createDirectory(const std::string& path, bool relativeToData, bool recursive) {
    std::error_code ec;
    std::string p = relativeToData ? ofToDataPath(path) : path;
    bool ok = recursive ? fs::create_directories(p, ec) : fs::create_directory(p, ec);
    if (ec) ofLogError("ofDirectory") << "cannot create " << p << ": " << ec.message();
    // Creating a folder that already exists returns false without an error; the second test makes
    // that count as success.
    return ok || fs::is_directory(p, ec);
}
