/*
 * Pins down general helpers: number formatting, splitting, range mapping, random numbers, the
 * clock, directory listing, data paths, text decoding and threads. Tables of cases carry many of
 * the edge inputs, and results are mostly compared whole. The test clock, the random seed and the
 * data folder are global state, so a test sets the value it needs before reading it. File tests
 * work in temporary folders, and warnings are caught from standard error.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "ofDirectory.h"
#include "ofMath.h"
#include "ofTextEncoding.h"
#include "ofThread.h"
#include "ofTime.h"
#include "ofUtils.h"
#include "support/testFolders.h"

namespace fs = std::filesystem;

// A stream's default of six significant digits explains the results: 1234.5678 is rounded to
// 1234.57, and 1234567 turns to exponent form because it has seven digits before the point.
TEST(CoreStrings, ToStringWritesAsAStreamDoes) {
    EXPECT_EQ(ofToString(5), "5");
    EXPECT_EQ(ofToString(-500), "-500");
    EXPECT_EQ(ofToString(0.5), "0.5");
    EXPECT_EQ(ofToString(1234.5678), "1234.57");
    EXPECT_EQ(ofToString(1234567.0), "1.23457e+06");
    EXPECT_EQ(ofToString(0.00001f), "1e-05");
    EXPECT_EQ(ofToString(20.0f), "20");
}

// One more piece than there are separators: a lone colon gives two empty pieces and an empty text
// gives one, so piece 0 exists even then.
TEST(CoreStrings, SplitKeepsEmptyPiecesAndDoesNotTrim) {
    struct Case {
        std::string in;
        std::vector<std::string> out;
    } cases[] = {
        {"Ana:Pérez", {"Ana", "Pérez"}},
        {"a:b:c", {"a", "b", "c"}},
        {":", {"", ""}},
        {"noColon", {"noColon"}},
        {" ", {" "}},
        {"x:y\r", {"x", "y\r"}},
        {"", {""}},
    };
    for (const auto& c : cases) EXPECT_EQ(ofSplitString(c.in, ":"), c.out) << c.in;
    EXPECT_EQ(ofSplitString("FaceTime HD  Camera", " ", false, false),
              (std::vector<std::string>{"FaceTime", "HD", "", "Camera"}));
    // The two flags switch on what the cases above go without: dropping empty pieces and trimming
    // blanks.
    EXPECT_EQ(ofSplitString(" a : b ", ":", true, true), (std::vector<std::string>{"a", "b"}));
}

TEST(CoreStrings, StringInStringIsCaseSensitive) {
    EXPECT_TRUE(ofIsStringInString("USB FaceTime Adapter", "FaceTime"));
    EXPECT_FALSE(ofIsStringInString("facetime", "FaceTime"));
}

TEST(CoreMath, MapClampLerpNormalize) {
    // Halfway through the input is halfway through the output: 100 + 0.5 * 155. The next case maps
    // onto a falling range: 60 - 0.05 * 60 = 57.
    EXPECT_FLOAT_EQ(ofMap(50, 0, 100, 100, 255), 177.5f);
    EXPECT_FLOAT_EQ(ofMap(0.5f, 0, 10, 60, 0), 57.0f);
    EXPECT_FLOAT_EQ(ofMap(3, 1, 1, 255, 0), 255.0f);  // empty range gives outMin
    EXPECT_FLOAT_EQ(ofMap(250, 0, 100, 100, 255, true), 255.0f);
    EXPECT_FLOAT_EQ(ofClamp(1.5f, 0, 1), 1.0f);
    EXPECT_FLOAT_EQ(ofClamp(-0.2f, 0, 1), 0.0f);
    EXPECT_FLOAT_EQ(ofLerp(0, 480, 0.1f), 48.0f);
    EXPECT_FLOAT_EQ(ofNormalize(500, 0, 2000), 0.25f);
    // With the range running backwards, (20000000 - 10000000) / (-1 - 10000000) is about -1, hence
    // the clamp to 0. The case after it divides 0 by 0.
    EXPECT_FLOAT_EQ(ofNormalize(20000000, 10000000, -1), 0.0f);  // below the range clamps to 0
    EXPECT_FLOAT_EQ(ofNormalize(0, 0, 0), 0.0f);  // not a number counts as 0
}

TEST(CoreMath, RandomStaysStrictlyBelowItsBound) {
    // Scaling a random float can round up to the bound itself, and a caller that cuts the result
    // to an index would then land one past 43 entries. The fixed seed makes the 200000 draws
    // repeatable.
    ofSeedRandom(7);
    for (int i = 0; i < 200000; i++) {
        float v = ofRandom(43.0f);
        ASSERT_GE(v, 0.0f);
        ASSERT_LT(v, 43.0f);
        ASSERT_LT((int)v, 43);
    }
}

TEST(CoreTime, TestClockDrivesElapsedTime) {
    // 12.25 and 0.5 are exact in binary, so no rounding blurs the seconds or the milliseconds.
    ofSetTestClock(12.25);
    EXPECT_FLOAT_EQ(ofGetElapsedTimef(), 12.25f);
    EXPECT_EQ(ofGetElapsedTimeMillis(), 12250u);
    ofAdvanceTestClock(0.5);
    EXPECT_FLOAT_EQ(ofGetElapsedTimef(), 12.75f);
    // From here the real clock counts again; an hour is a loose bound that a test process stays
    // under.
    ofClearTestClock();
    EXPECT_LT(ofGetElapsedTimef(), 3600.0f);
}

// The folder mixes what a listing has to tell apart: two spellings of tiff, the near miss c.tif, a
// hidden file, another type and a subfolder. Its parent becomes the data folder, so "set" works as
// a relative path.
class CoreDirectory : public ::testing::Test {
protected:
    void SetUp() override {
        root = tmp.path();
        fs::create_directories(root / "set" / "sub");
        for (const char* n : {"b.tiff", "a.TIFF", "c.tif", ".hidden.tiff", "d.png"})
            std::ofstream(root / "set" / n) << "x";
        ofSetDataPathRoot(root.string());
    }
    ScopedTempDir tmp{"dir"};
    fs::path root;
};

TEST_F(CoreDirectory, ExtensionFilterIsCaseBlindAndHiddenEntriesAreSkipped) {
    ofDirectory dir(ofToDataPath("set", false));
    dir.allowExt("tiff");
    // c.tif does not count as tiff, and .hidden.tiff is left out although its extension matches,
    // so two of the six entries remain and index 2 is the first past the end.
    EXPECT_EQ(dir.listDir(), 2);
    EXPECT_EQ(dir.getName(0), "a.TIFF");
    EXPECT_EQ(dir.getName(1), "b.tiff");
    EXPECT_EQ(dir.getPath(1), root.string() + "/set/b.tiff");
    EXPECT_THROW(dir.getName(2), std::out_of_range);
}

TEST_F(CoreDirectory, WithoutFilterFoldersCountAndTheListingIsSorted) {
    ofDirectory dir("set");
    // Without a filter only the hidden file is missing from the six entries; the subfolder sorts
    // last by its name, not by its kind.
    ASSERT_EQ(dir.listDir(), 5);
    EXPECT_EQ(dir.getName(0), "a.TIFF");
    EXPECT_EQ(dir.getName(4), "sub");
    EXPECT_TRUE(dir.isDirectory(4));
}

TEST_F(CoreDirectory, MissingFolderListsNothing) {
    ofDirectory dir("nothing-here");
    // A missing folder gives a count of zero and no exception, so a loop over the count simply
    // does nothing.
    EXPECT_EQ(dir.listDir(), 0);
    EXPECT_EQ(dir.numFiles(), 0);
}

TEST(CoreDataPath, RelativePathsResolveOnceInTheDataFolder) {
    ofSetDataPathRoot("/tmp/qmrdata");
    EXPECT_EQ(ofToDataPath("names.txt", false), "/tmp/qmrdata/names.txt");
    // The inner call returns an absolute path, and absolute paths pass through unchanged, so
    // resolving twice does not put the folder in front again.
    EXPECT_EQ(ofToDataPath(ofToDataPath("a.yml", false), false), "/tmp/qmrdata/a.yml");
    EXPECT_EQ(ofToDataPath("/abs/file", false), "/abs/file");
}

TEST(CoreText, DecodingMakesEveryByteStringValidUtf8) {
    // what names the case in failure output; change is a fragment to look for in the message, not
    // the whole of it.
    struct Case {
        const char* what;
        std::string bytes, text;
        const char* change;  // a word of the change, "" when none
    };
    const std::string bom8 = "\xEF\xBB\xBF";
    // Some literals are split after an escape because \x takes in every hex digit that follows:
    // written together, the a after \xAD would become part of the number. Strings with zero bytes
    // are given their length, since building one from a bare literal stops at the first zero.
    const Case cases[] = {
        {"UTF-8 passes unchanged", "Luc\xC3\xAD" "a:Ferr\xC3\xA1n\r\n", "Lucía:Ferrán\r\n", ""},
        {"empty", "", "", ""},
        {"UTF-8 mark dropped", bom8 + "In\xC3\xA9s\n", "Inés\n", "byte-order mark"},
        {"UTF-8 mark, a Latin-1 byte after it", bom8 + "a\xFF" "b", "a\xC3\xBF" "b",
         "UTF-8 byte-order mark dropped; not valid UTF-8 on 1 line;"},
        {"Latin-1", "Luc\xED" "a:Ferr\xE1n\n", "Lucía:Ferrán\n", "Latin-1"},
        // Each line counts once however many of its bytes were read, and the
        // last one counts without a line end.
        {"UTF-8, Latin-1 and Windows-1252 lines in one file",
         "Luc\xC3\xAD" "a\nJos\xE9 Ib\xE1\xF1" "ez\r\n\nAna\nO\x92Higgins",
         "Lucía\nJosé Ibáñez\r\n\nAna\nO’Higgins", "not valid UTF-8 on 2 lines; those bytes read as Windows-1252"},
        {"Windows-1252 punctuation", "\x80 \x85 \x93x\x94 \x96\x97 \x8A\x9F", "€ … “x” –— ŠŸ", "on 1 line;"},
        {"the five bytes Windows-1252 leaves undefined stay C1 controls", "\x81\x8D\x8F\x90\x9D",
         "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D", "on 1 line;"},
        {"a stray \\xff", "Ana\xFF:B\n", "Ana\xC3\xBF:B\n", "Latin-1"},
        {"a cut-off sequence", "Ana\xC3", "Ana\xC3\x83", "Latin-1"},
        {"an overlong slash", "\xC0\xAF", "\xC3\x80\xC2\xAF", "Latin-1"},
        {"an encoded surrogate", "\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xE2\x82\xAC", "Latin-1"},
        {"UTF-16 LE", std::string("\xFF\xFEL\0\xED\0:\0\n\0", 10), "Lí:\n", "UTF-16 LE"},
        {"UTF-16 BE", std::string("\xFE\xFF\0L\0\xED\0:\0\n", 10), "Lí:\n", "UTF-16 BE"},
        {"UTF-16 LE, a pair and a lone surrogate",
         std::string("\xFF\xFE\x3D\xD8\x00\xDE\x00\xD8x\0", 10), "\xF0\x9F\x98\x80\xEF\xBF\xBDx", "UTF-16 LE"},
        {"UTF-16 BE, an odd last byte", std::string("\xFE\xFF\0A\0", 5), "A\xEF\xBF\xBD", "UTF-16 BE"},
        // Without a mark, UTF-16 shows by a zero byte on one side of its units.
        {"UTF-16 LE without a mark", std::string("L\0\xED\0:\0\n\0", 8), "Lí:\n",
         "UTF-16 LE (without a byte-order mark) converted"},
        {"UTF-16 BE without a mark, a quote beyond Latin-1", std::string("\0O\x20\x19\0H\0\n", 8), "O’H\n",
         "UTF-16 BE (without a byte-order mark) converted"},
        {"UTF-16 LE without a mark, an odd last byte", std::string("A\0B\0C", 5), "AB\xEF\xBF\xBD", "UTF-16 LE"},
        {"zeros on both sides are not UTF-16", std::string("A\0\0B\n", 5), std::string("A\0\0B\n", 5), ""},
        {"one zero in a UTF-8 line is not UTF-16", std::string("Ana\0:Bello\n", 11), std::string("Ana\0:Bello\n", 11),
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ofDecodedText d = ofDecodeText(c.bytes);
        EXPECT_EQ(d.text, c.text);
        // This also guards the table: an expected text that was not valid UTF-8 itself would fail
        // here even if the decoder returned exactly that.
        EXPECT_TRUE(ofIsValidUtf8(d.text));
        // Searching for an empty string succeeds in any text, so the cases that expect no change
        // need the exact comparison.
        if (*c.change)
            EXPECT_NE(d.change.find(c.change), std::string::npos) << d.change;
        else
            EXPECT_EQ(d.change, "");
    }
}

TEST(CoreText, CodePointsReplaceEachBadByte) {
    EXPECT_EQ(ofUtf8ToCodePoints("a\xC3\xA9\xF0\x9F\x98\x80"), (std::u32string{U'a', 0xE9, 0x1F600}));
    // Each unreadable byte becomes one U+FFFD and reading resumes at the next byte, so the a in
    // between survives. In the case below, all four bytes are replaced one by one.
    EXPECT_EQ(ofUtf8ToCodePoints("\xFF" "a\xC3"), (std::u32string{0xFFFD, U'a', 0xFFFD}));
    EXPECT_EQ(ofUtf8ToCodePoints("\xF4\x90\x80\x80"), (std::u32string(4, 0xFFFD)));  // above U+10FFFF
    // In the other direction, a value above the Unicode limit is written as a single U+FFFD.
    EXPECT_EQ(ofCodePointsToUtf8({U'L', 0xED, 0x1F600, 0x110000}), "L\xC3\xAD\xF0\x9F\x98\x80\xEF\xBF\xBD");
}

TEST(CoreText, ReadingAFileWarnsOnceNamingItAndWhatWasDone) {
    ScopedTempDir tmp("text");
    const fs::path dir = tmp.path();
    std::ofstream(dir / "latin1.txt", std::ios::binary) << "Jos\xE9\n";
    std::ofstream(dir / "plain.txt", std::ios::binary) << "Jos\xC3\xA9\n";
    std::string text;
    // The capture spans just this one read, so the exact comparison below also proves that there
    // is no second warning.
    testing::internal::CaptureStderr();
    EXPECT_TRUE(ofReadTextFile((dir / "latin1.txt").string(), text));
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(text, "José\n");
    EXPECT_EQ(err, "[warning] ofReadTextFile: " + (dir / "latin1.txt").string() +
                       ": not valid UTF-8 on 1 line; those bytes read as Windows-1252 (Latin-1)\n");

    // One capture covers both reads: neither valid UTF-8 nor a missing file warns. The missing
    // file also empties text, which still held the name from the read before.
    testing::internal::CaptureStderr();
    EXPECT_TRUE(ofReadTextFile((dir / "plain.txt").string(), text));
    EXPECT_FALSE(ofReadTextFile((dir / "missing.txt").string(), text));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(text, "");
}

namespace {
class CoreTextFile : public testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the real name over the six X's in place, so it needs a writable buffer,
        // and dir can be set only afterwards. If it fails, the ASSERT keeps the test body from
        // running.
        std::string pattern = (fs::temp_directory_path() / "qmr_textfile.XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        // The error_code form keeps a failed removal from throwing out of TearDown.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    fs::path dir;
};
}  // namespace

// A folder under the file's name, or a file whose read fails (the first page
// of this process's memory is never mapped), reads as a missing file: false,
// no text and no exception, and the reader gives its own warning.
TEST_F(CoreTextFile, AFolderOrAReadErrorReadsAsAMissingFile) {
    fs::create_directory(dir / "names.txt");
    // On Linux, /proc/self/mem can be opened and fails only when read at offset 0, so it reaches
    // the read error that a missing file would not.
    for (const std::string path : {(dir / "names.txt").string(), std::string("/proc/self/mem")}) {
        SCOPED_TRACE(path);
        // Both variables start as the opposite of what is expected, so a call that left them
        // untouched would fail the checks.
        std::string text = "left over";
        bool read = true;
        testing::internal::CaptureStderr();
        EXPECT_NO_THROW(read = ofReadTextFile(path, text));
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_FALSE(read);
        EXPECT_EQ(text, "");
    }
}

namespace {
// Counts its turns until it is asked to stop. The counter is atomic because the test reads it
// without taking the thread's lock.
struct Counter : ofThread {
    std::atomic<int> cycles{0};
    void threadedFunction() override {
        while (isThreadRunning()) {
            lock();
            cycles++;
            unlock();
            ofSleepMillis(1);
        }
    }
};
}  // namespace

TEST(CoreThread, WaitForThreadStopsAndJoins) {
    Counter c;
    c.waitForThread(true, -1);  // nothing runs: returns at once
    c.startThread(true);
    while (c.cycles.load() < 3) ofSleepMillis(1);
    // The first argument asks the loop to end and -1 sets no time limit; without that request,
    // threadedFunction would keep looping and the join would not return.
    c.waitForThread(true, -1);
    EXPECT_FALSE(c.isThreadRunning());
    // A thread still running makes about one turn a millisecond, so 5 ms would be enough for the
    // count to move.
    int after = c.cycles.load();
    ofSleepMillis(5);
    EXPECT_EQ(c.cycles.load(), after);
}
