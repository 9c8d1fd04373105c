// The portrait set: the names file, the portraits listing, the geometry and
// the font sizes applied by update.
#include <gtest/gtest.h>

#include "imageGrid.h"
#include "ofRecordingRenderer.h"
#include "oneImage.h"
#include "test_grid_data.h"

using gridtest::DataFolder;

// Covers how a line is split: the first name ends at the first colon, the last name at the next
// colon or the line's end, and further parts are dropped. Just a truly empty line is skipped; a
// lone colon or a blank still takes an index, so later names keep their portraits.
TEST(GridNames, FileRules) {
    struct Case {
        const char* what;
        std::string content;
        std::vector<std::string> first, last;
    };
    const Case cases[] = {
        {"empty line takes no index", "Ana:Bello\n\nCruz:Diaz\n", {"Ana", "Cruz"}, {"Bello", "Diaz"}},
        {"CR LF keeps the CR", "Ana:Bello\r\nEva\r\n", {"Ana", "Eva\r"}, {"Bello\r", ""}},
        {"two colons", "a:b:c\n", {"a"}, {"b"}},
        {"no colon", "Solo\n", {"Solo"}, {""}},
        {"a lone colon", ":\n", {""}, {""}},
        {"a blank", " \n", {" "}, {""}},
        {"no newline at the end", "A:B\nC:D", {"A", "C"}, {"B", "D"}},
        {"accents pass unchanged", "Lucía:Ferrán\n", {"Lucía"}, {"Ferrán"}},
    };
    DataFolder data("names");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Opening the file for writing empties it, so the cases can share one folder without
        // seeing each other's names.
        data.writeNames(c.content);
        imageGrid grid;
        testing::internal::CaptureStdout();
        grid.loadStudentNames();
        const std::string out = testing::internal::GetCapturedStdout();
        // The whole lists are compared, so a surplus entry fails too. A line without a last name
        // still adds an empty one, which keeps both lists at the same length and index.
        EXPECT_EQ(grid.firstNames, c.first);
        EXPECT_EQ(grid.lastNames, c.last);
        EXPECT_NE(out.find("done loadStudentNames\n"), std::string::npos);
    }
}

TEST(GridNames, ProgressLinesShowTheLineAsRead) {
    DataFolder data("namelog");
    data.writeNames("Ana:Bello\n\nEva\r\n");
    imageGrid grid;
    testing::internal::CaptureStdout();
    grid.loadStudentNames();
    // The empty line is neither printed nor counted, so Eva is name 1. Her line has no colon, so
    // the one shown is the one the log adds at the end, after the carriage return that stays part
    // of the name.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "name 0 Ana:Bello:\nname 1 Eva\r:\ndone loadStudentNames\n");
}

TEST(GridNames, MissingFileReadsNothing) {
    DataFolder data("nonames");
    imageGrid grid;
    testing::internal::CaptureStdout();
    grid.loadStudentNames();
    // The closing line is printed even when there was nothing to read.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "done loadStudentNames\n");
    EXPECT_TRUE(grid.firstNames.empty());
    // Asking for a name that was never read gives an empty one, not a crash.
    EXPECT_EQ(grid.getFirstName(3), "");
    EXPECT_EQ(grid.getLastName(42), "");
}

// Names files as editors save them: each reaches the names as UTF-8, with
// one warning naming the file and what was done (and none for UTF-8).
TEST(GridNames, EveryEncodingBecomesUtf8WithOneWarning) {
    // The names of portraits `from` to 42, "N<i>:L".
    auto rest = [](int from) {
        // Fills the file up to 43 lines, for example one name plus rest(1). With fewer, the
        // warning about missing lines would join the encoding warning on stderr and break the
        // exact comparison.
        std::string out;
        for (int i = from; i < 43; ++i) out += "N" + std::to_string(i) + ":L\n";
        return out;
    };
    // Latin-1 bytes as UTF-16 units, with or without the byte-order mark.
    auto utf16 = [](const std::string& latin1, bool bigEndian, bool mark) {
        std::string out = !mark ? "" : bigEndian ? "\xFE\xFF" : "\xFF\xFE";
        // A Latin-1 byte has the same value as its Unicode code point, so a zero byte beside it
        // makes the UTF-16 unit: 0xED becomes ED 00 in little endian and 00 ED in big endian. The
        // braces build a string from two chars, so the zero byte is kept.
        for (char c : latin1) out += bigEndian ? std::string{'\0', c} : std::string{c, '\0'};
        return out;
    };
    struct Case {
        const char* what;
        std::string content;
        std::vector<std::string> first, last;  // of the first portraits
        const char* warning;                   // "" for none
    };
    // The literal is split after \xED because the following "a" is a hex digit and would be taken
    // into the escape.
    const std::string lucia = "Luc\xED" "a:Ferran\r\n";  // in Latin-1
    const Case cases[] = {
        {"UTF-8", "Luc\xC3\xAD" "a:Ferr\xC3\xA1n\n" + rest(1), {"Lucía"}, {"Ferrán"}, ""},
        {"Latin-1", "Luc\xED" "a:Ferr\xE1n\n" + rest(1), {"Lucía"}, {"Ferrán"},
         "not valid UTF-8 on 1 line; those bytes read as Windows-1252 (Latin-1)"},
        {"a stray \\xff", "Ana\xFF:B\n" + rest(1), {"Anaÿ"}, {"B"},
         "not valid UTF-8 on 1 line; those bytes read as Windows-1252 (Latin-1)"},
        // A UTF-8 file with a line pasted from a Latin-1 list and one from a
        // Windows-1252 one (its right quote 0x92).
        {"UTF-8 with Latin-1 and Windows-1252 lines",
         "Luc\xC3\xAD" "a:Ferr\xC3\xA1n\nJos\xE9:Mu\xF1oz\nBernardo:O\x92Higgins\n" + rest(3),
         {"Lucía", "José", "Bernardo"}, {"Ferrán", "Muñoz", "O’Higgins"},
         "not valid UTF-8 on 2 lines; those bytes read as Windows-1252 (Latin-1)"},
        {"UTF-8 mark", "\xEF\xBB\xBFIn\xC3\xA9s:Valdivia\n" + rest(1), {"Inés"}, {"Valdivia"},
         "UTF-8 byte-order mark dropped"},
        {"UTF-16 LE", utf16(lucia + rest(1), false, true), {"Lucía"}, {"Ferran\r"},
         "UTF-16 LE (with a byte-order mark) converted to UTF-8"},
        {"UTF-16 LE without a mark", utf16(lucia + rest(1), false, false), {"Lucía"}, {"Ferran\r"},
         "UTF-16 LE (without a byte-order mark) converted to UTF-8"},
        {"UTF-16 BE without a mark", utf16(lucia + rest(1), true, false), {"Lucía"}, {"Ferran\r"},
         "UTF-16 BE (without a byte-order mark) converted to UTF-8"},
    };
    DataFolder data("encodings");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        data.writeNames(c.content);
        imageGrid grid;
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        grid.loadStudentNames();
        const std::string err = testing::internal::GetCapturedStderr();
        const std::string out = testing::internal::GetCapturedStdout();
        // Stops the case here if lines were lost or split by the conversion, since the checks
        // below index the lists.
        ASSERT_EQ(grid.firstNames.size(), 43u);
        for (std::size_t i = 0; i < c.first.size(); ++i) {
            EXPECT_EQ(grid.firstNames[i], c.first[i]);
            EXPECT_EQ(grid.lastNames[i], c.last[i]);
            // The progress line has to show the converted text, not the bytes as they were in the
            // file.
            EXPECT_NE(out.find("name " + std::to_string(i) + " " + c.first[i] + ":" + c.last[i] + ":\n"),
                      std::string::npos)
                << out;
        }
        // The last line is checked as well, to show that the conversion reached the end of the
        // file.
        EXPECT_EQ(grid.firstNames[42], "N42");
        // An empty warning text means that stderr must stay empty. In the other cases all of
        // stderr is compared, so a second warning would fail too.
        if (*c.warning)
            EXPECT_EQ(err, "[warning] ofReadTextFile: " + ofToDataPath("names.txt") + ": " + c.warning + "\n");
        else
            EXPECT_EQ(err, "");
    }
}

TEST(GridNames, AShortOrMissingFileWarnsWithTheLinesItLacks) {
    DataFolder data("shortnames");
    const std::string path = ofToDataPath("names.txt");
    // One line short of a full set, so that each case can decide what becomes of the 43rd name.
    std::string names42;
    for (int i = 0; i < 42; ++i) names42 += "A:B\n";
    enum Kind { None, File, Folder };
    struct Case {
        const char* what;
        Kind kind;
        std::string content;
        std::string warning;
        const char* name42;
    };
    // A missing file and a folder in its place give the same message. An empty file can be read,
    // so it gets the other wording, with 0 names read.
    const std::string unread = "[warning] imageGrid: names.txt (" + path +
                               ") not found or not readable: 43 of 43 lines missing; no portrait has a name\n";
    // The count is of names, not of lines in the file: 42 names followed by empty lines still lack
    // 1. A 43rd name without a newline counts, and names beyond the 43rd bring no warning.
    const Case cases[] = {
        {"no file", None, "", unread, ""},
        {"a folder under its name", Folder, "", unread, ""},
        {"empty", File, "",
         "[warning] imageGrid: names.txt (" + path +
             "): 43 of 43 lines missing (0 names read); the portraits after them have no name\n",
         ""},
        {"42 names and empty lines", File, names42 + "\n\n",
         "[warning] imageGrid: names.txt (" + path +
             "): 1 of 43 lines missing (42 names read); the portraits after them have no name\n",
         ""},
        {"43 names, no newline at the end", File, names42 + "C:D", "", "C"},
        {"more than 43", File, names42 + "C:D\nE:F\n", "", "C"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what the case before left, be it a file or an empty folder; remove does nothing
        // when the path is not there. Without this the folder would block the files written
        // afterwards.
        gridtest::fs::remove(data.dir / "names.txt");
        if (c.kind == File) data.writeNames(c.content);
        if (c.kind == Folder) gridtest::fs::create_directory(data.dir / "names.txt");
        imageGrid grid;
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        grid.loadStudentNames();
        // Compared in full, so the cases with enough names also prove that nothing is logged.
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.warning);
        EXPECT_NE(testing::internal::GetCapturedStdout().find("done loadStudentNames\n"), std::string::npos);
        // Portraits past the names read have empty ones, as without a file.
        EXPECT_EQ(grid.getFirstName(42), c.name42);
    }
}

TEST(GridPortraits, ListingSkipsHiddenKeepsFoldersAndTakesTheFirst43) {
    DataFolder data("listing");
    data.writeNames();
    // Seven more than the grid takes, so the cut at 43 can be seen, and in a size that differs
    // from the small portraits' size.
    data.writePortraits(50, 20, 30);
    gridtest::fs::create_directories(data.dir / "portraits" / "a_folder");
    std::ofstream(data.dir / "portraits" / ".hidden.png") << "x";
    ofSetWindowSizeForTesting(1920, 1080);
    imageGrid grid;
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    grid.setup(8, 6);
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(out.find("imageGrid::setup \n"), std::string::npos);
    ASSERT_EQ(grid.fullImages.size(), 43u);
    ASSERT_EQ(grid.smallImages.size(), 43u);
    ASSERT_EQ(grid.portraitPositions.size(), 43u);
    EXPECT_EQ(grid.getNumberOfImages(), 43);
    // The sub-folder sorts first and takes place 0: an empty portrait, logged.
    EXPECT_FALSE(grid.fullImages[0].isAllocated());
    EXPECT_NE(err.find("a_folder"), std::string::npos) << err;
    // The folder in place 0 moves the files up by one: place 1 holds p_00.png and place 42 holds
    // p_41.png, so p_42.png to p_49.png are left out.
    for (int i = 1; i < 43; ++i)
        EXPECT_EQ(grid.fullImages[i].getSourceName(), "portraits/" + gridtest::portraitName(i - 1)) << i;
    // The full image keeps the 20 x 30 of its file, while the small one is stretched to 172 x 249
    // whatever the proportions of the file.
    EXPECT_EQ(grid.fullImages[1].getWidth(), 20);
    EXPECT_EQ(grid.smallImages[1].getWidth(), 172);
    EXPECT_EQ(grid.smallImages[1].getHeight(), 249);
    // A hidden file is passed over without a message; its content is no image, so an attempt to
    // load it could not go unnoticed in the sizes and names above.
    EXPECT_EQ(err.find("hidden"), std::string::npos);
    EXPECT_TRUE(grid.drawExtra);
    for (int h : grid.personHits) EXPECT_EQ(h, 0);
}

TEST(GridPortraits, AShortFolderLeavesTheRestEmptyWithoutCrashing) {
    DataFolder data("short");
    data.writeNames("A:B\n");
    data.writePortraits(3, 10, 10);
    ofSetWindowSizeForTesting(1920, 1080);
    imageGrid grid;
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    grid.setup(8, 6);
    testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    // The lists have 43 entries whatever the folder holds, so code that goes through the portraits
    // by index needs no check on their length, though an entry may be unallocated.
    ASSERT_EQ(grid.fullImages.size(), 43u);
    EXPECT_TRUE(grid.fullImages[2].isAllocated());
    EXPECT_FALSE(grid.fullImages[3].isAllocated());
    // The places without a file are reported under the portraits folder.
    EXPECT_NE(err.find("portraits/"), std::string::npos) << err;
    grid.updateFBO();  // and drawing the short set works
}

TEST(GridGeometry, GettersAndSmallCellsForTwoWindowWidths) {
    DataFolder data("geometry");
    data.writeNames("A:B\n");
    data.writePortraits(43, 8, 8);
    struct Case {
        int window;
        // Expected small cell width and height, then the small margins; iw and ih below are the
        // small image size.
        float cw, ch, mw, mh;
        int iw, ih;
    };
    // The factor is window / 8 / 650. For 1920 that is 240 / 650 = 0.36923, so the height is 841 *
    // 0.36923 = 310.523 and the margin 183 * 0.36923 = 67.569. Image sizes are cut to whole
    // pixels: 676 * 0.36923 = 249.6 gives 249, and for 1024 a width of 91.96 gives 91.
    for (const Case& c : {Case{1920, 240, 310.523f, 67.569f, 60.923f, 172, 249},
                          Case{1024, 128, 165.612f, 36.037f, 32.492f, 91, 133}}) {
        SCOPED_TRACE(c.window);
        ofSetWindowSizeForTesting(c.window, 768);
        imageGrid grid;
        testing::internal::CaptureStdout();
        grid.setup(8, 6);
        testing::internal::GetCapturedStdout();
        // The full-size geometry depends neither on the window nor on the 8 x 8 files. The margins
        // are what a 467 x 676 portrait leaves of the cell: 650 - 467 = 183 and 841 - 676 = 165.
        EXPECT_EQ(grid.getPortraitWidth(), 650);
        EXPECT_EQ(grid.getPortraitHeight(), 841);
        EXPECT_EQ(grid.getPortraitWidthMargin(), 183);
        EXPECT_EQ(grid.getPortraitHeightMargin(), 165);
        EXPECT_NEAR(grid.smallCellWidth, c.cw, 1e-3);
        EXPECT_NEAR(grid.smallCellHeight, c.ch, 1e-3);
        EXPECT_NEAR(grid.smallMarginWidth, c.mw, 1e-3);
        EXPECT_NEAR(grid.smallMarginHeight, c.mh, 1e-3);
        EXPECT_EQ(grid.smallImages[0].getWidth(), c.iw);
        EXPECT_EQ(grid.smallImages[0].getHeight(), c.ih);
        EXPECT_EQ(grid.fullImages[0].getWidth(), 8);  // full images keep their file size

        // Positions are zero after setup and get their values in updateFBO, so code that asks for
        // them earlier sees the origin.
        EXPECT_EQ(grid.getPortraitPos(5), ofVec3f(0, 0, 0));
        grid.updateFBO();
        // The positions count the border column and row: portrait 5 is in column 6, row 1, so x =
        // 6 * 650 = 3900 and y = 841.
        EXPECT_EQ(grid.getPortraitPos(5), ofVec3f(3900, 841, 0));
        EXPECT_EQ(grid.getPortraitPos(42), ofVec3f(1950, 5046, 0));
        EXPECT_EQ(grid.getPortraitPos(0), ofVec3f(650, 841, 0));
    }
}

TEST(GridFonts, FirstUpdateAppliesConfiguredSizesAndZeroKeepsTheLoadSize) {
    DataFolder data("fonts");
    data.writeNames("A:B\n");
    data.writePortraits(1, 4, 4);
    ofSetWindowSizeForTesting(1920, 1080);
    imageGrid grid;
    oneImage picked;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    grid.setup(8, 6);
    picked.setup();
    // With a single portrait in the folder, setup reports the missing ones; those messages are
    // dropped here as they are not the subject of this test.
    testing::internal::GetCapturedStderr();
    EXPECT_NE(testing::internal::GetCapturedStdout().find("done oneImage::setup\n"), std::string::npos);
    // The sizes the fonts are loaded with, before any setting is applied: 40 for both grid fonts
    // and 88 for the picked portrait.
    EXPECT_EQ(grid.font.getSize(), 40);
    EXPECT_EQ(grid.fontSmall.getSize(), 40);
    EXPECT_EQ(picked.font.getSize(), 88);

    grid.font_size = 50;
    // Zero stands for "not configured": update leaves the font as it is instead of asking for size
    // 0.
    grid.font_sizeSmall = 0;
    picked.bigFontSize = 0;
    grid.update();
    picked.update();
    EXPECT_EQ(grid.font.getSize(), 50);
    EXPECT_EQ(grid.fontSmall.getSize(), 40);
    EXPECT_EQ(picked.font.getSize(), 88);
    EXPECT_EQ(grid.lastFontSize, 50);

    // Having skipped a zero before must not stop a later real size from being applied.
    grid.font_sizeSmall = 12;
    picked.bigFontSize = 30;
    grid.update();
    picked.update();
    EXPECT_EQ(grid.fontSmall.getSize(), 12);
    EXPECT_EQ(picked.font.getSize(), 30);
}

TEST(GridFonts, MissingFontFileIsReportedAndSetupGoesOn) {
    DataFolder data("nofont");
    // The folder's constructor puts the font there, so it has to be removed before setup tries to
    // load it.
    gridtest::fs::remove(data.dir / "HELVETICALTSTD-COND.OTF");
    data.writeNames("A:B\n");
    data.writePortraits(2, 4, 4);
    ofSetWindowSizeForTesting(1920, 1080);
    imageGrid grid;
    oneImage picked;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    grid.setup(8, 6);
    picked.setup();
    const std::string err = testing::internal::GetCapturedStderr();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(err.find("Error loading font HELVETICALTSTD-COND.OTF"), std::string::npos) << err;
    EXPECT_NE(out.find("imageGrid::setup"), std::string::npos);
    EXPECT_NE(out.find("done oneImage::setup"), std::string::npos);
    // The portraits are still loaded after the font has failed; the list is filled up to 43
    // although there are just two files.
    EXPECT_EQ(grid.fullImages.size(), 43u);
}

// A settings file may give a name font a size FreeType refuses. The value
// stays as given; the grid draws its portraits without those names, the
// font says so once, and a sound size brings the names back.
TEST(GridFonts, ASizeTheFontRefusesDrawsThePortraitsWithoutNames) {
    DataFolder data("hugefont");
    data.writeNames();
    data.writePortraits(43, 4, 4);
    ofSetWindowSizeForTesting(1920, 1080);
    imageGrid grid;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    grid.setup(8, 6);
    testing::internal::GetCapturedStdout();
    testing::internal::GetCapturedStderr();
    // This test has no fixture to manage the recorder, so it is installed here and uninstalled on
    // the last line.
    auto rec = ofRecordingRenderer::install();
    grid.font_size = 2000000000;
    grid.font_sizeSmall = 100000;
    testing::internal::CaptureStderr();
    // Several frames, because update runs in each of them: a refused size must not be tried and
    // logged again every time.
    for (int frame = 0; frame < 3; ++frame) {
        grid.update();
        ofGraphicsBeginFrame(1920, 1080);
        grid.draw(0, 0);
        grid.drawSmall(0, 0);
    }
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(grid.font_size.get(), 2000000000);
    // The font reports the size that was asked for, even though it could not be set.
    EXPECT_EQ(grid.font.getSize(), 2000000000);
    // The two sizes differ, so each message can be told apart and counted for its own font. The
    // search is repeated just past the first match to find a second one.
    for (const char* size : {" to 2000000000 (", " to 100000 ("}) {
        const size_t at = err.find(size);
        EXPECT_NE(at, std::string::npos) << err;
        EXPECT_EQ(err.find(size, at + 1), std::string::npos) << "logged twice: " << err;
    }
    EXPECT_NE(err.find("HELVETICALTSTD-COND.OTF"), std::string::npos) << err;
    EXPECT_TRUE(rec->ofKind(ofDrawRecord::FontText).empty());
    // Records add up over the frames: 3 * (80 + 43) = 369 portraits, none lost because of the
    // fonts.
    EXPECT_EQ(rec->ofKind(ofDrawRecord::Image).size(), 3 * (80u + 43u));

    grid.font_size = 30;
    grid.font_sizeSmall = 12;
    grid.update();
    ofGraphicsBeginFrame(1920, 1080);
    grid.setDrawExtra(false);
    grid.draw(0, 0);
    // The recorder was not cleared, but the earlier frames left no text, so these 85 lines all
    // come from the draw just above: two for each portrait and one for portrait 5.
    EXPECT_EQ(rec->ofKind(ofDrawRecord::FontText).size(), 43u * 2 - 1);
    ofRecordingRenderer::uninstall();
}
