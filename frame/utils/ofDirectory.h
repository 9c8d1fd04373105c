#pragma once
#include <string>
#include <vector>

// A folder listing. Entries whose names begin with a full stop are left out;
// with allowExt only files of those extensions (compared in lower case) are
// kept. The listing is sorted by name, so a person's files stay together and a
// stored model keeps matching its folder.
class ofDirectory {
public:
    ofDirectory() = default;
    explicit ofDirectory(const std::string& path) { open(path); }

    void open(const std::string& path);
    void allowExt(const std::string& extension);
    // Lists the folder; a missing folder is logged and lists nothing.
    int listDir();
    int listDir(const std::string& path) { open(path); return listDir(); }
    void close();

    std::size_t size() const { return names_.size(); }
    int numFiles() const { return (int)names_.size(); }
    // Name with extension, without folders. Throws std::out_of_range past the end.
    std::string getName(std::size_t i) const { return names_.at(i); }
    // The folder's path joined with the entry's name.
    std::string getPath(std::size_t i) const;
    bool isDirectory(std::size_t i) const;
    std::string path() const { return path_; }

    static bool doesDirectoryExist(const std::string& path, bool relativeToData = true);
    static bool createDirectory(const std::string& path, bool relativeToData = true, bool recursive = false);

private:
    std::string path_;
    std::vector<std::string> extensions_;
    std::vector<std::string> names_;
};
