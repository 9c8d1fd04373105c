#pragma once
// The face tracker's model files in a test's data folder: the landmark model
// linked from Debian's libdlib-data, and the committed triangle and
// connection tables (each can be left out, to test a folder that lacks it).
#include <filesystem>

namespace trackertest {

inline void writeTrackerModel(const std::filesystem::path& dataDir, bool model = true, bool tri = true,
                              bool con = true) {
    namespace fs = std::filesystem;
    fs::create_directories(dataDir / "model");
    const fs::path fixtures = fs::path(QMR_FIXTURES) / "model";
    if (model)
        fs::create_symlink("/usr/share/dlib/shape_predictor_68_face_landmarks.dat", dataDir / "model" / "face2.tracker");
    if (tri) fs::copy_file(fixtures / "face.tri", dataDir / "model" / "face.tri");
    if (con) fs::copy_file(fixtures / "face.con", dataDir / "model" / "face.con");
}

}  // namespace trackertest
