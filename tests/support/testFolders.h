#pragma once
// A fresh folder of its own under the temporary folder (TMPDIR, else /tmp),
// removed with everything in it when the guard goes: at the end of the test
// or fixture that owns it, passed or failed.
//
//   ScopedTempDir tmp("recognizer");   // $TMPDIR/qmr_recognizer.Ab12Cd
//   std::ofstream(tmp / "names.txt") << ...;
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

class ScopedTempDir {
public:
    explicit ScopedTempDir(const std::string& tag = "test") {
        std::string name = (std::filesystem::temp_directory_path() / ("qmr_" + tag + ".XXXXXX")).string();
        if (!::mkdtemp(name.data())) throw std::runtime_error("cannot make a temporary folder " + name);
        path_ = name;
    }
    ~ScopedTempDir() { remove(); }
    ScopedTempDir(const ScopedTempDir&) = delete;
    ScopedTempDir& operator=(const ScopedTempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string str() const { return path_.string(); }
    std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }

    // Removes the folder now (the destructor then has nothing to do).
    void remove() {
        if (path_.empty()) return;
        std::error_code ec;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
        // A test may have taken the write permission away from a folder in it.
        for (auto it = std::filesystem::recursive_directory_iterator(path_, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
            if (it->is_directory(ec) && !it->is_symlink(ec))
                std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                             std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(path_, ec);
        path_.clear();
    }

private:
    std::filesystem::path path_;
};

// One folder for the whole test program, made at the first call and removed
// when the program ends (ctest runs each test case in a program of its own,
// so this is the test's folder too). For what a suite's set-up shares.
inline const std::filesystem::path& programTempDir() {
    static ScopedTempDir dir("program");
    return dir.path();
}

// Where a test program writes what is kept for a person to look at after the
// run (screenshots, a draw list that differs): the folder of the program
// itself, in the build tree, never the source tree or the temporary folder.
inline std::filesystem::path besideTestProgram(const std::string& name) {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return (ec ? std::filesystem::current_path() : exe.parent_path()) / name;
}
