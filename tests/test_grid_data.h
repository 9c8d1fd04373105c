#pragma once
// A throw-away data folder for the portrait grid: solid-colour portraits,
// a names file and the name font.
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "ofImage.h"
#include "ofUtils.h"
#include "support/testFolders.h"

namespace gridtest {

namespace fs = std::filesystem;

// Distinct, recognisable colours per portrait index.
inline ofColor portraitColour(int i) {
    return ofColor(40 + (i * 53) % 200, 40 + (i * 97) % 200, 40 + (i * 151) % 200);
}

inline std::string portraitName(int i) {
    char b[32];
    std::snprintf(b, sizeof b, "p_%02d.png", i);
    return b;
}

class DataFolder {
public:
    explicit DataFolder(const std::string& tag) : tmp_("grid_" + tag), dir(tmp_.path()) {
        fs::create_directories(dir / "portraits");
        fs::copy_file("/usr/share/fonts/truetype/liberation/LiberationSansNarrow-Regular.ttf",
                      dir / "HELVETICALTSTD-COND.OTF");
        ofSetDataPathRoot(dir.string() + "/");
    }

    void writePortraits(int count, int w = 467, int h = 676) const {
        for (int i = 0; i < count; ++i) {
            ofImage img;
            img.allocate(w, h, OF_IMAGE_COLOR);
            const ofColor c = portraitColour(i);
            unsigned char* p = img.getPixels().getData();
            for (int k = 0; k < w * h; ++k) {
                p[k * 3] = c.r;
                p[k * 3 + 1] = c.g;
                p[k * 3 + 2] = c.b;
            }
            img.save((dir / "portraits" / portraitName(i)).string());
        }
    }
    // 43 "First<i>:Last<i>" lines, except that portrait 5 has no last name.
    void writeNames() const {
        std::ofstream out(dir / "names.txt", std::ios::binary);
        for (int i = 0; i < 43; ++i) {
            if (i == 5) out << "Cher\n";
            else out << "First" << i << ":Last" << i << "\n";
        }
    }
    void writeNames(const std::string& content) const {
        std::ofstream(dir / "names.txt", std::ios::binary) << content;
    }

private:
    ScopedTempDir tmp_;  // first, so that dir can be taken from it

public:
    fs::path dir;
};

}  // namespace gridtest
