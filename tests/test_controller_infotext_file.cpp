// The information text as a gallery's own files give it: its file in the
// encodings editors save, too short or missing, and font sizes the font
// library refuses.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "controllerFixture.h"

namespace {

// Latin-1 bytes as UTF-16 units, with or without the byte-order mark.
std::string utf16(const std::string& latin1, bool bigEndian, bool mark = true) {
    std::string out = !mark ? "" : bigEndian ? "\xFE\xFF" : "\xFF\xFE";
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
    // Entries `from` to 29, "e<i>".
    auto rest = [](int from) {
        std::string s;
        for (int i = from; i < 30; i++) s += "e" + std::to_string(i) + "\n";
        return s;
    };
    struct Case {
        const char* what;
        std::string bytes;
        const char* warning;  // "" for none
        std::vector<std::string> first = {"distancia mínima"};
    };
    const std::string latin1 = "distancia m\xEDnima\n";
    const Case cases[] = {
        {"UTF-8", "distancia m\xC3\xADnima\n" + rest(1), ""},
        {"Latin-1", latin1 + rest(1), "not valid UTF-8 on 1 line; those bytes read as Windows-1252 (Latin-1)"},
        {"a stray \\xff", "distancia minima\xFF\n" + rest(1),
         "not valid UTF-8 on 1 line; those bytes read as Windows-1252 (Latin-1)", {"distancia minimaÿ"}},
        // A UTF-8 file with a line pasted from a Latin-1 text and one from a
        // Windows-1252 one (its quotes 0x93 and 0x94).
        {"UTF-8 with Latin-1 and Windows-1252 lines",
         "distancia m\xC3\xADnima\nreconocimiento autom\xE1tico\n\x93" "el m\xE1s parecido\x94\n" + rest(3),
         "not valid UTF-8 on 2 lines; those bytes read as Windows-1252 (Latin-1)",
         {"distancia mínima", "reconocimiento automático", "“el más parecido”"}},
        {"UTF-8 mark", "\xEF\xBB\xBF" "distancia m\xC3\xADnima\n" + rest(1), "UTF-8 byte-order mark dropped"},
        {"UTF-16 LE", utf16(latin1 + rest(1), false), "UTF-16 LE (with a byte-order mark) converted to UTF-8"},
        {"UTF-16 BE", utf16(latin1 + rest(1), true), "UTF-16 BE (with a byte-order mark) converted to UTF-8"},
        {"UTF-16 LE without a mark", utf16(latin1 + rest(1), false, false),
         "UTF-16 LE (without a byte-order mark) converted to UTF-8"},
        {"UTF-16 BE without a mark", utf16(latin1 + rest(1), true, false),
         "UTF-16 BE (without a byte-order mark) converted to UTF-8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        write(c.bytes);
        app->infoTextLines.clear();
        const std::string err = load();
        ASSERT_EQ(app->infoTextLines.size(), 31u);
        for (std::size_t i = 0; i < c.first.size(); i++) EXPECT_EQ(app->infoTextLines[i], c.first[i]);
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
    enum Kind { None, File, Folder };
    struct Case {
        const char* what;
        Kind kind;
        std::string bytes;
        std::string warning;
        size_t entries;
    };
    const std::string unread =
        "[warning] ofApp: infoText.txt (" + path() +
        ") not found or not readable: 29 of 29 lines missing; the information text stays blank\n";
    const Case cases[] = {
        {"no file", None, "", unread, 0},
        {"a folder under its name", Folder, "", unread, 0},
        {"empty", File, "",
         "[warning] ofApp: infoText.txt (" + path() + "): 29 of 29 lines missing (0 read); their segments stay blank\n",
         1},
        {"20 lines", File, lines(20),
         "[warning] ofApp: infoText.txt (" + path() + "): 9 of 29 lines missing (20 read); their segments stay blank\n",
         21},
        {"28 lines, the last without a line end", File, lines(27) + "e27",
         "[warning] ofApp: infoText.txt (" + path() + "): 1 of 29 lines missing (28 read); their segments stay blank\n",
         29},
        {"29 lines", File, lines(29), "", 30},
        {"30 lines", File, lines(30), "", 31},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(dataDir / "infoText.txt");
        if (c.kind == File) write(c.bytes);
        if (c.kind == Folder) std::filesystem::create_directory(dataDir / "infoText.txt");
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
