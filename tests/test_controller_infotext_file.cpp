// The information text as a gallery's own files give it: its file in the
// encodings editors save, too short or missing, and font sizes the font
// library refuses.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "controllerFixture.h"

namespace {

std::string utf16(const std::string& latin1, bool bigEndian) {
    std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (char c : latin1) out += bigEndian ? std::string{'\0', c} : std::string{c, '\0'};
    return out;
}

}  // namespace

class ControllerInfoTextFile : public ControllerTest {
protected:
    // Loads the text as set-up does; returns the logger's warning and error
    // lines it printed (the progress lines left out).
    std::string load() {
        const std::size_t mark = capture->mark();
        app->loadInfoText();
        return loggedSince(mark);
    }
    std::string loggedSince(std::size_t mark) const {
        std::istringstream in(capture->since(mark));
        std::string line, out;
        while (std::getline(in, line))
            if (line.rfind("[warning]", 0) == 0 || line.rfind("[error]", 0) == 0) out += line + "\n";
        return out;
    }
    void write(const std::string& bytes) {
        std::ofstream(dataDir / "infoText.txt", std::ios::binary) << bytes;
    }
    std::string path() const { return ofToDataPath("infoText.txt", false); }
};

TEST_F(ControllerInfoTextFile, EveryEncodingBecomesUtf8WithOneWarning) {
    std::string rest;
    for (int i = 1; i < 30; i++) rest += "e" + std::to_string(i) + "\n";
    struct Case {
        const char* what;
        std::string bytes;
        const char* warning;  // "" for none
        std::string first = "distancia mínima";
    };
    const Case cases[] = {
        {"UTF-8", "distancia m\xC3\xADnima\n" + rest, ""},
        {"Latin-1", "distancia m\xEDnima\n" + rest, "not valid UTF-8; read as Latin-1"},
        {"a stray \\xff", "distancia minima\xFF\n" + rest, "not valid UTF-8; read as Latin-1", "distancia minimaÿ"},
        {"UTF-8 mark", "\xEF\xBB\xBF" "distancia m\xC3\xADnima\n" + rest, "UTF-8 byte-order mark dropped"},
        {"UTF-16 LE", utf16("distancia m\xEDnima\n" + rest, false),
         "UTF-16 LE (with a byte-order mark) converted to UTF-8"},
        {"UTF-16 BE", utf16("distancia m\xEDnima\n" + rest, true),
         "UTF-16 BE (with a byte-order mark) converted to UTF-8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        write(c.bytes);
        app->infoTextLines.clear();
        const std::string err = load();
        ASSERT_EQ(app->infoTextLines.size(), 31u);
        EXPECT_EQ(app->infoTextLines[0], c.first);
        EXPECT_EQ(app->infoTextLines[29], "e29");
        EXPECT_EQ(app->infoTextLines[30], "");
        if (*c.warning)
            EXPECT_EQ(err, "[warning] ofReadTextFile: " + path() + ": " + c.warning + "\n");
        else
            EXPECT_EQ(err, "");
    }
}

// English reads entries up to 29 and the entry appended after the last
// line counts, so 29 lines serve both languages; fewer are reported.
TEST_F(ControllerInfoTextFile, AShortOrMissingFileWarnsWithTheLinesItLacks) {
    auto lines = [](int n) {
        std::string s;
        for (int i = 0; i < n; i++) s += "e" + std::to_string(i) + "\n";
        return s;
    };
    struct Case {
        const char* what;
        bool file;
        std::string bytes;
        std::string warning;
        size_t entries;
    };
    const Case cases[] = {
        {"no file", false, "",
         "[warning] ofApp: infoText.txt (" + path() +
             ") not found or not readable: 29 of 29 lines missing; the information text stays blank\n",
         0},
        {"empty", true, "",
         "[warning] ofApp: infoText.txt (" + path() + "): 29 of 29 lines missing (0 read); their segments stay blank\n",
         1},
        {"20 lines", true, lines(20),
         "[warning] ofApp: infoText.txt (" + path() + "): 9 of 29 lines missing (20 read); their segments stay blank\n",
         21},
        {"28 lines, the last without a line end", true, lines(27) + "e27",
         "[warning] ofApp: infoText.txt (" + path() + "): 1 of 29 lines missing (28 read); their segments stay blank\n",
         29},
        {"29 lines", true, lines(29), "", 30},
        {"30 lines", true, lines(30), "", 31},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(dataDir / "infoText.txt");
        if (c.file) write(c.bytes);
        app->infoTextLines.clear();
        EXPECT_EQ(load(), c.warning);
        EXPECT_EQ(app->infoTextLines.size(), c.entries);
    }
}

// A settings file may give the information text a size FreeType refuses.
// The value stays as given; both fonts say so once and draw nothing, and
// a sound size brings the text back.
TEST_F(ControllerInfoTextFile, AFontSizeTheLibraryRefusesDrawsNothingAndIsLoggedOnce) {
    for (int i = 0; i < 30; i++) app->infoTextLines.push_back("e" + std::to_string(i));
    app->loadPanels();
    auto rec = ofRecordingRenderer::install();
    app->infoText_fontSize = 100000;
    const std::size_t mark = capture->mark();
    app->loadInfoFonts();  // loaded at twice the size: 200000
    for (int frame = 0; frame < 3; frame++) {
        app->applyInfoFontSize();
        ofGraphicsBeginFrame(1920, 1080);
        app->drawInfoText(0);
        app->drawInfoText(1);
    }
    const std::string err = loggedSince(mark);
    EXPECT_EQ(app->infoText_fontSize.get(), 100000);
    EXPECT_EQ(app->infoFont.getSize(), 100000);
    EXPECT_TRUE(rec->ofKind(ofDrawRecord::FontText).empty());
    for (const std::string font : {"HELVETICALTSTD-COND2.OTF", "HELVETICALTSTD-BOLDCOND2.OTF"})
        for (const std::string size : {"200000", "100000"}) {
            const std::string line = "cannot set the size of font " + font + " to " + size + " (";
            const size_t at = err.find(line);
            EXPECT_NE(at, std::string::npos) << line << "\n" << err;
            EXPECT_EQ(err.find(line, at + 1), std::string::npos) << "logged twice: " << line << "\n" << err;
        }

    app->infoText_fontSize = 24;
    app->applyInfoFontSize();
    ofGraphicsBeginFrame(1920, 1080);
    app->drawInfoText(0);
    const auto texts = rec->ofKind(ofDrawRecord::FontText);
    ASSERT_EQ(texts.size(), 10u);  // Spanish, not locked
    EXPECT_EQ(texts[0].text, "e0");
    EXPECT_EQ(texts[0].fontSize, 24);
    ofRecordingRenderer::uninstall();
}
