// The settings files of the panels: value texts, names, the layout of new
// and rewritten files, reading rules and bad files.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <random>

#include "ofxGui.h"
#include "test_gui_support.h"

using testing::internal::CaptureStderr;
using testing::internal::GetCapturedStderr;

namespace {

// The info-text panel as the installation builds it on a 1920 x 1080 window.
struct InfoTextPanel {
    ofxPanel panel;
    ofParameter<int> x, y, fontSize, lineHeight, language;
    InfoTextPanel() {
        panel.setup("info text", "settings.xml", 10, 10);
        x.set("infoText_x", 960, 0, 1920);
        panel.add(x);
        y.set("infoText_y", 540, 0, 1080);
        panel.add(y);
        fontSize.set("infoText_fontSize", 10, 0, 100);
        panel.add(fontSize);
        lineHeight.set("infoText_lineHeight", 10, 0, 100);
        panel.add(lineHeight);
        language.set("language", 0, 0, 1);
        panel.add(language);
    }
};

const char* kInfoFirst =
    "<info_text>\n"
    "\t<infoText_x>960</infoText_x>\n"
    "\t<infoText_y>540</infoText_y>\n"
    "\t<infoText_fontSize>10</infoText_fontSize>\n"
    "\t<infoText_lineHeight>10</infoText_lineHeight>\n"
    "\t<language>0</language>\n"
    "</info_text>\n";

const char* kInfoSecond =
    "<info_text>\n"
    "\t<infoText_x>960</infoText_x>\n"
    "\t<infoText_y>540</infoText_y>\n"
    "\t<infoText_fontSize>10</infoText_fontSize>\n"
    "\t<infoText_lineHeight>10</infoText_lineHeight>\n"
    "\t<language>0</language>\n"
    "<info_text/>\n"
    "</info_text>\n";

}  // namespace

TEST(GuiSettingsValues, ValueTextsAsAStreamWritesThem) {
    struct { float v; const char* text; } floats[] = {
        {0.2075f, "0.2075"}, {1e-05f, "1e-05"}, {20.f, "20"}, {0.1f, "0.1"}, {2.43f, "2.43"},
        {0.8125f, "0.8125"}, {-0.2f, "-0.2"}, {1234567.f, "1.23457e+06"}, {0.001f, "0.001"}};
    for (auto& c : floats) EXPECT_EQ(ofxGuiSettings::valueText(c.v), c.text) << c.text;
    EXPECT_EQ(ofxGuiSettings::valueText(-500), "-500");
    EXPECT_EQ(ofxGuiSettings::valueText(960), "960");
    EXPECT_EQ(ofxGuiSettings::valueText(0), "0");
    EXPECT_EQ(ofxGuiSettings::valueText(true), "1");
    EXPECT_EQ(ofxGuiSettings::valueText(false), "0");
}

TEST(GuiSettingsValues, ReadingByStreamExtraction) {
    int i = 7;
    EXPECT_TRUE(ofxGuiSettings::readValue("  -500", i));
    EXPECT_EQ(i, -500);
    EXPECT_TRUE(ofxGuiSettings::readValue("\n\t42 trailing", i));
    EXPECT_EQ(i, 42);
    for (const char* bad : {"", "abc", "  ", "99999999999", "--3"}) {
        i = 7;
        EXPECT_FALSE(ofxGuiSettings::readValue(bad, i)) << bad;
        EXPECT_EQ(i, 7) << bad;
    }
    float f = 3;
    EXPECT_TRUE(ofxGuiSettings::readValue("1e-05", f));
    EXPECT_FLOAT_EQ(f, 1e-05f);
    EXPECT_TRUE(ofxGuiSettings::readValue(" 0.05", f));
    EXPECT_FLOAT_EQ(f, 0.05f);
    for (const char* bad : {"x1", "", "1e999", "."}) {
        f = 3;
        EXPECT_FALSE(ofxGuiSettings::readValue(bad, f)) << bad;
        EXPECT_EQ(f, 3) << bad;
    }
    bool b = false;
    EXPECT_TRUE(ofxGuiSettings::readValue("1", b));
    EXPECT_TRUE(b);
    EXPECT_TRUE(ofxGuiSettings::readValue(" 0", b));
    EXPECT_FALSE(b);
    for (const char* bad : {"true", "2", "-1", "yes"}) {
        b = true;
        EXPECT_FALSE(ofxGuiSettings::readValue(bad, b)) << bad;
        EXPECT_TRUE(b) << bad;
    }
}

TEST(GuiSettingsValues, ElementNamesEscaped) {
    EXPECT_EQ(ofxGuiSettings::escapeName("rotate cam"), "rotate_cam");
    EXPECT_EQ(ofxGuiSettings::escapeName("live portrait"), "live_portrait");
    EXPECT_EQ(ofxGuiSettings::escapeName("QMR v_22"), "QMR_v_22");
    EXPECT_EQ(ofxGuiSettings::escapeName("a<b>c{d}e[f]g,h(i)j/k\\l"), "a_b_c_d_e_f_g_h_i_j_k_l");
    EXPECT_EQ(ofxGuiSettings::escapeName("x.y-z:w"), "x.y-z:w");
}

class GuiSettingsFiles : public testing::Test {
protected:
    ScratchDataFolder data;
};

TEST_F(GuiSettingsFiles, FirstSecondAndThirdSave) {
    InfoTextPanel p;
    ASSERT_TRUE(p.panel.saveToFile("gui_infoText.xml"));
    EXPECT_EQ(readBytes(data.path("gui_infoText.xml")), kInfoFirst);
    ASSERT_TRUE(p.panel.saveToFile("gui_infoText.xml"));
    EXPECT_EQ(readBytes(data.path("gui_infoText.xml")), kInfoSecond);
    // The third save finds the element and changes nothing but the values.
    p.language = 1;
    ASSERT_TRUE(p.panel.saveToFile("gui_infoText.xml"));
    std::string third = kInfoSecond;
    third.replace(third.find("<language>0"), 11, "<language>1");
    EXPECT_EQ(readBytes(data.path("gui_infoText.xml")), third);
    // Nothing is left beside the file.
    EXPECT_EQ(listFolder(data.dir()), std::vector<std::string>{"gui_infoText.xml"});
}

TEST_F(GuiSettingsFiles, PanelNeverSetUpIsTheGroupRoot) {
    ofxPanel usbCam;
    ASSERT_TRUE(usbCam.saveToFile("gui_usbCam.xml"));
    EXPECT_EQ(readBytes(data.path("gui_usbCam.xml")), "<group/>\n");
    ASSERT_TRUE(usbCam.saveToFile("gui_usbCam.xml"));
    EXPECT_EQ(readBytes(data.path("gui_usbCam.xml")), "<group>\n\t<group/>\n</group>\n");
    ASSERT_TRUE(usbCam.saveToFile("gui_usbCam.xml"));
    EXPECT_EQ(readBytes(data.path("gui_usbCam.xml")), "<group>\n\t<group/>\n</group>\n");
    // Loading it is harmless too.
    EXPECT_TRUE(usbCam.loadFromFile("gui_usbCam.xml"));
}

TEST_F(GuiSettingsFiles, LoadsValuesUnclampedAndFiresTheChangeEvent) {
    InfoTextPanel p;
    int fired = 0;
    p.language.addListener([&](int&) { ++fired; });
    writeBytes(data.path("gui_infoText.xml"),
               "<info_text>\n\t<language>5</language>\n\t<infoText_x>-20</infoText_x>\n</info_text>\n");
    EXPECT_TRUE(p.panel.loadFromFile("gui_infoText.xml"));
    EXPECT_EQ(p.language, 5);
    EXPECT_EQ(p.x, -20);
    EXPECT_EQ(p.y, 540);  // no element: unchanged
    EXPECT_EQ(fired, 1);
}

TEST_F(GuiSettingsFiles, AnotherBuildsMainFileIsKeptAndNestedInto) {
    ofxPanel main;
    ofParameter<int> fps;
    main.setup("QMR v_22", "settings.xml", 10, 10);
    fps.set("fps", 0, 0, 120);
    main.add(fps);
    writeBytes(data.path("gui_main.xml"), "<QMR_v_21>\n\t<fps>59</fps>\n</QMR_v_21>\n");
    EXPECT_FALSE(main.loadFromFile("gui_main.xml"));
    EXPECT_EQ(fps, 0);
    fps = 60;
    ASSERT_TRUE(main.saveToFile("gui_main.xml"));
    const char* nested =
        "<QMR_v_21>\n"
        "\t<fps>59</fps>\n"
        "<QMR_v_22>\n"
        "\t\t<fps>60</fps>\n"
        "\t</QMR_v_22>\n"
        "</QMR_v_21>\n";
    EXPECT_EQ(readBytes(data.path("gui_main.xml")), nested);
    // From then on the nested element is what is read and written.
    fps = 1;
    EXPECT_TRUE(main.loadFromFile("gui_main.xml"));
    EXPECT_EQ(fps, 60);
    ASSERT_TRUE(main.saveToFile("gui_main.xml"));
    EXPECT_EQ(readBytes(data.path("gui_main.xml")), nested);
}

TEST_F(GuiSettingsFiles, UnknownElementsAreIgnoredAndKept) {
    InfoTextPanel p;
    writeBytes(data.path("gui_infoText.xml"),
               "<info_text>\n\t<oldSetting a=\"x&amp;y\">7 &lt; 8</oldSetting>\n\t<language>1</language>\n"
               "</info_text>\n");
    EXPECT_TRUE(p.panel.loadFromFile("gui_infoText.xml"));
    EXPECT_EQ(p.language, 1);
    ASSERT_TRUE(p.panel.saveToFile("gui_infoText.xml"));
    EXPECT_EQ(readBytes(data.path("gui_infoText.xml")),
              "<info_text>\n"
              "\t<oldSetting a=\"x&amp;y\">7 &lt; 8</oldSetting>\n"
              "\t<language>1</language>\n"
              "<info_text/>\n"
              "\t<infoText_x>960</infoText_x>\n"
              "\t<infoText_y>540</infoText_y>\n"
              "\t<infoText_fontSize>10</infoText_fontSize>\n"
              "\t<infoText_lineHeight>10</infoText_lineHeight>\n"
              "</info_text>\n");
}

TEST_F(GuiSettingsFiles, BadFilesLeaveDefaultsAndNameTheFile) {
    struct { const char* what; std::string bytes; } cases[] = {
        {"empty", ""},
        {"malformed", "<info_text><language>1</info_text>"},
        {"truncated", std::string(kInfoFirst).substr(0, 60)},
        {"binary", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\xff\xfe", 18)},
        {"text", "just some words"},
        {"comment first", "<!-- hand edited -->\n<info_text>\n\t<language>1</language>\n</info_text>\n"},
    };
    for (auto& c : cases) {
        InfoTextPanel p;
        writeBytes(data.path("gui_infoText.xml"), c.bytes);
        CaptureStderr();
        EXPECT_FALSE(p.panel.loadFromFile("gui_infoText.xml")) << c.what;
        std::string log = GetCapturedStderr();
        EXPECT_NE(log.find("XML error"), std::string::npos) << c.what << ": " << log;
        EXPECT_NE(log.find(data.path("gui_infoText.xml")), std::string::npos) << c.what << ": " << log;
        EXPECT_EQ(p.language, 0) << c.what;
        EXPECT_EQ(p.x, 960) << c.what;
        // The next save writes a new file.
        CaptureStderr();
        EXPECT_TRUE(p.panel.saveToFile("gui_infoText.xml")) << c.what;
        GetCapturedStderr();
        EXPECT_EQ(readBytes(data.path("gui_infoText.xml")), kInfoFirst) << c.what;
    }
    InfoTextPanel p;
    CaptureStderr();
    EXPECT_FALSE(p.panel.loadFromFile("missing.xml"));
    std::string log = GetCapturedStderr();
    EXPECT_NE(log.find("missing.xml"), std::string::npos) << log;
    EXPECT_NE(log.find("file not found"), std::string::npos) << log;
}

TEST_F(GuiSettingsFiles, UnreadableValueKeepsTheValueAndSaysSo) {
    ofxPanel panel;
    ofParameter<bool> showCamera;
    ofParameter<float> tolerance;
    panel.setup("tracking");
    showCamera.set("showCamera", true);
    panel.add(showCamera);
    tolerance.set("tolerance", 0.1f, 0.1f, 1.f);
    panel.add(tolerance);
    writeBytes(data.path("t.xml"),
               "<tracking><showCamera>false</showCamera><tolerance>0.05</tolerance></tracking>");
    CaptureStderr();
    EXPECT_TRUE(panel.loadFromFile("t.xml"));
    std::string log = GetCapturedStderr();
    EXPECT_TRUE(showCamera);
    EXPECT_FLOAT_EQ(tolerance, 0.05f);
    EXPECT_NE(log.find("showCamera"), std::string::npos) << log;
    EXPECT_NE(log.find("t.xml"), std::string::npos) << log;
}

TEST_F(GuiSettingsFiles, FailedSaveLeavesTheOldFileAndNoLeftovers) {
    InfoTextPanel p;
    // A folder where the file should be: the rename cannot replace it.
    ASSERT_EQ(::mkdir(data.path("gui_infoText.xml").c_str(), 0755), 0);
    std::string why;
    EXPECT_FALSE(ofxGuiSettings::writeFileAtomically(data.path("gui_infoText.xml"), "x", &why));
    EXPECT_FALSE(why.empty());
    ::rmdir(data.path("gui_infoText.xml").c_str());

    writeBytes(data.path("gui_infoText.xml"), kInfoSecond);
    ASSERT_EQ(::chmod(data.path("gui_infoText.xml").c_str(), 0640), 0);
    // A data folder that does not exist: logged, nothing written.
    ofSetDataPathRoot(data.path("nowhere"));
    CaptureStderr();
    EXPECT_FALSE(p.panel.saveToFile("gui_infoText.xml"));
    EXPECT_NE(GetCapturedStderr().find("nowhere"), std::string::npos);
    ofSetDataPathRoot(data.dir());
    EXPECT_EQ(readBytes(data.path("gui_infoText.xml")), kInfoSecond);
    // A replaced file keeps its permissions.
    p.language = 1;
    ASSERT_TRUE(p.panel.saveToFile("gui_infoText.xml"));
    struct stat st {};
    ASSERT_EQ(::stat(data.path("gui_infoText.xml").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(listFolder(data.dir()), std::vector<std::string>{"gui_infoText.xml"});
}

TEST_F(GuiSettingsFiles, AKilledSaveLeavesTheOldFileOrTheNewOneWhole) {
    const std::string path = data.path("gui_tracking.xml");
    // Large enough that a kill lands in the middle of writing.
    std::string a(300000, 'a'), b(200000, 'b');
    writeBytes(path, a);
    std::mt19937 rng(3);
    for (int round = 0; round < 25; ++round) {
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int i = 0;; ++i) ofxGuiSettings::writeFileAtomically(path, i % 2 ? a : b);
        }
        ::usleep(200 + rng() % 3000);
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        std::string now = readBytes(path);
        ASSERT_TRUE(now == a || now == b) << "round " << round << ": " << now.size() << " bytes";
    }
}

namespace {

bool isLink(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

std::string linkText(const std::string& path) {
    char buf[4096];
    ssize_t n = ::readlink(path.c_str(), buf, sizeof buf);
    return n < 0 ? std::string() : std::string(buf, (size_t)n);
}

std::vector<std::string> temporariesIn(const std::string& dir) {
    std::vector<std::string> out;
    for (const auto& n : listFolder(dir))
        if (n.find(".tmp-") != std::string::npos) out.push_back(n);
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace

// A settings file that is a link to a file kept elsewhere: the save reaches
// the file, the link stays, and the old content is what the save builds on.
TEST_F(GuiSettingsFiles, SavesThroughALinkAndKeepsTheLink) {
    const std::string elsewhere = data.path("elsewhere");
    ASSERT_EQ(::mkdir(elsewhere.c_str(), 0755), 0);
    const std::string target = elsewhere + "/info.xml";
    struct Case {
        const char* what;
        std::string link;      // what gui_infoText.xml points to
        std::string via;       // a second link in between, when not empty
        bool targetExists;
    } cases[] = {
        {"relative", "elsewhere/info.xml", "", true},
        {"absolute", target, "", true},
        {"through a second link", "chain.xml", "elsewhere/info.xml", true},
        {"to a file not there yet", "elsewhere/info.xml", "", false},
    };
    const std::string file = data.path("gui_infoText.xml");
    for (const Case& c : cases) {
        ::unlink(file.c_str());
        ::unlink(data.path("chain.xml").c_str());
        ::unlink(target.c_str());
        if (c.targetExists) {
            writeBytes(target, kInfoFirst);
            ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
        }
        if (!c.via.empty()) ASSERT_EQ(::symlink(c.via.c_str(), data.path("chain.xml").c_str()), 0);
        ASSERT_EQ(::symlink(c.link.c_str(), file.c_str()), 0);
        // Left by a save killed before: beside the link and beside the target.
        writeBytes(data.path(".gui_infoText.xml.tmp-Old123"), "half");
        writeBytes(elsewhere + "/.info.xml.tmp-Old456", "half");

        InfoTextPanel p;
        p.language = 1;
        ASSERT_TRUE(p.panel.saveToFile("gui_infoText.xml")) << c.what;
        EXPECT_TRUE(isLink(file)) << c.what;
        EXPECT_EQ(linkText(file), c.link) << c.what;
        if (!c.via.empty()) EXPECT_TRUE(isLink(data.path("chain.xml"))) << c.what;
        std::string expected = c.targetExists ? kInfoSecond : kInfoFirst;
        expected.replace(expected.find("<language>0"), 11, "<language>1");
        EXPECT_EQ(readBytes(target), expected) << c.what;
        struct stat st {};
        ASSERT_EQ(::stat(target.c_str(), &st), 0);
        if (c.targetExists) EXPECT_EQ(st.st_mode & 0777, 0640u) << c.what;
        EXPECT_EQ(temporariesIn(data.dir()), std::vector<std::string>{}) << c.what;
        EXPECT_EQ(temporariesIn(elsewhere), std::vector<std::string>{}) << c.what;

        // And the next start reads it through the link.
        InfoTextPanel q;
        EXPECT_TRUE(q.panel.loadFromFile("gui_infoText.xml")) << c.what;
        EXPECT_EQ(q.language, 1) << c.what;
    }
    ::unlink(target.c_str());
    ::rmdir(elsewhere.c_str());
}

// Saves killed while writing leave their hidden temporaries behind; the next
// save of the same file removes them, and nothing else: not another file's,
// not one a save running now holds, not a link or a folder of that name.
TEST_F(GuiSettingsFiles, ASaveRemovesTheTemporariesThatKilledSavesOfThatFileLeft) {
    InfoTextPanel p;
    // Killed for real, in the middle of writing: a file size limit below the
    // file's size stops the child with SIGXFSZ at its first write past it.
    for (int i = 0; i < 3; ++i) {
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            struct rlimit none {0, 0}, small {16, 16};
            ::setrlimit(RLIMIT_CORE, &none);
            ::setrlimit(RLIMIT_FSIZE, &small);
            ::signal(SIGXFSZ, SIG_DFL);
            p.panel.saveToFile("gui_infoText.xml");
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << status;
    }
    // Each save cleared what the one killed before it left: one is left.
    std::vector<std::string> left = temporariesIn(data.dir());
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].rfind(".gui_infoText.xml.tmp-", 0), 0u) << left[0];
    EXPECT_FALSE(fileExists(data.path("gui_infoText.xml")));

    // Another file's leftover.
    writeBytes(data.path(".gui_grid.xml.tmp-AbC123"), "grid");
    // A temporary that a save running now holds, as every save holds its own.
    const std::string busy = data.path(".gui_infoText.xml.tmp-Busy01");
    writeBytes(busy, "being written");
    int busyFd = ::open(busy.c_str(), O_RDONLY);
    ASSERT_GE(busyFd, 0);
    ASSERT_EQ(::flock(busyFd, LOCK_EX), 0);
    // Names of the pattern that are no temporary of ours.
    writeBytes(data.path("precious.txt"), "keep me");
    ASSERT_EQ(::symlink("precious.txt", data.path(".gui_infoText.xml.tmp-Link01").c_str()), 0);
    ASSERT_EQ(::mkdir(data.path(".gui_infoText.xml.tmp-Dir001").c_str(), 0755), 0);

    ASSERT_TRUE(p.panel.saveToFile("gui_infoText.xml"));
    EXPECT_EQ(readBytes(data.path("gui_infoText.xml")), kInfoFirst);
    EXPECT_EQ(temporariesIn(data.dir()),
              (std::vector<std::string>{".gui_grid.xml.tmp-AbC123", ".gui_infoText.xml.tmp-Busy01",
                                        ".gui_infoText.xml.tmp-Dir001", ".gui_infoText.xml.tmp-Link01"}));
    EXPECT_EQ(readBytes(busy), "being written");
    EXPECT_EQ(readBytes(data.path("precious.txt")), "keep me");

    // Once that save has ended (here: died), its temporary goes at the next save.
    ::close(busyFd);
    ASSERT_TRUE(p.panel.saveToFile("gui_infoText.xml"));
    EXPECT_FALSE(fileExists(busy));
    ::rmdir(data.path(".gui_infoText.xml.tmp-Dir001").c_str());
}

namespace {

// The info-text file as an operator left it, with values other than the
// defaults, in ways a hand edit breaks it.
const char* kOperatorValues =
    "<info_text>\n"
    "\t<infoText_x>800</infoText_x>\n"
    "\t<infoText_y>40</infoText_y>\n"
    "\t<infoText_fontSize>34</infoText_fontSize>\n"
    "\t<infoText_lineHeight>12</infoText_lineHeight>\n"
    "\t<language>1</language>\n"
    "</info_text>\n";

std::string withoutClosingTag(const std::string& file) { return file.substr(0, file.rfind("</")); }

size_t occurrences(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

void removeFilesIn(const std::string& dir) {
    for (const auto& n : listFolder(dir)) ::unlink((dir + "/" + n).c_str());
}

}  // namespace

// A file the save cannot build on is written anew, but what it held is kept
// beside it first: the operator's values can still be taken back by hand.
// What counts is the file on disk when the save replaces it.
TEST_F(GuiSettingsFiles, ASaveKeepsWhatItCouldNotReadBesideTheNewFile) {
    struct Case {
        const char* what;
        const char* file;
        std::string atLoad, atSave;
        bool kept;
    } cases[] = {
        {"closing tag cut", "gui_infoText.xml", withoutClosingTag(kOperatorValues), "", true},
        {"comment before the root", "gui_infoText.xml", std::string("<!-- hand edited -->\n") + kOperatorValues, "",
         true},
        {"start tag cut", "gui_infoText.xml", std::string(kOperatorValues).replace(0, 11, "<info_te\n"), "", true},
        {"binary", "gui_infoText.xml", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\xff\xfe", 18), "", true},
        {"the header icons' file", "settings.xml", withoutClosingTag(kOperatorValues), "", true},
        {"broken after the load", "gui_infoText.xml", kInfoFirst, withoutClosingTag(kOperatorValues), true},
        {"empty", "gui_infoText.xml", "", "", false},
        {"missing", "gui_infoText.xml", "", "", false},
        // Mended by hand while running: the save builds on it, as on any
        // readable file.
        {"mended after the load", "gui_infoText.xml", withoutClosingTag(kOperatorValues), kInfoFirst, false},
    };
    for (const Case& c : cases) {
        removeFilesIn(data.dir());
        const std::string file = data.path(c.file);
        const std::string keptAs = file + ".unreadable";
        if (std::string(c.what) != "missing") writeBytes(file, c.atLoad);
        InfoTextPanel p;
        CaptureStderr();
        p.panel.loadFromFile(c.file);
        GetCapturedStderr();
        ASSERT_EQ(p.x, 960) << c.what;
        if (!c.atSave.empty()) writeBytes(file, c.atSave);
        const std::string replaced = c.atSave.empty() ? c.atLoad : c.atSave;

        CaptureStderr();
        EXPECT_TRUE(p.panel.saveToFile(c.file)) << c.what;
        std::string log = GetCapturedStderr();
        std::vector<std::string> listing = listFolder(data.dir());
        std::sort(listing.begin(), listing.end());
        if (c.kept) {
            EXPECT_EQ(readBytes(keptAs), replaced) << c.what;
            EXPECT_NE(log.find("\"" + keptAs + "\""), std::string::npos) << c.what << ": " << log;
            EXPECT_EQ(listing, (std::vector<std::string>{c.file, std::string(c.file) + ".unreadable"})) << c.what;
        } else {
            EXPECT_EQ(log.find("unreadable"), std::string::npos) << c.what << ": " << log;
            EXPECT_EQ(listing, std::vector<std::string>{c.file}) << c.what;
        }
        // The new file as without the copy; the next save builds on it and
        // keeps nothing more.
        std::string expected = std::string(c.what) == "mended after the load" ? kInfoSecond : kInfoFirst;
        EXPECT_EQ(readBytes(file), expected) << c.what;
        CaptureStderr();
        EXPECT_TRUE(p.panel.saveToFile(c.file)) << c.what;
        GetCapturedStderr();
        EXPECT_EQ(readBytes(file), kInfoSecond) << c.what;
        EXPECT_EQ(listFolder(data.dir()).size(), listing.size()) << c.what;
    }
}

// An earlier kept copy is never replaced; the file the save replaces through
// a link is the target, and its copy goes beside it; a save that cannot keep
// the copy replaces nothing.
TEST_F(GuiSettingsFiles, KeptCopiesAreNumberedAndNeverReplaced) {
    const std::string file = data.path("gui_infoText.xml");
    InfoTextPanel p;
    auto saveBroken = [&](const std::string& bytes) {
        writeBytes(file, bytes);
        CaptureStderr();
        bool ok = p.panel.saveToFile("gui_infoText.xml");
        std::string log = GetCapturedStderr();
        EXPECT_TRUE(ok) << log;
        EXPECT_EQ(readBytes(file), kInfoFirst);
        return log;
    };
    writeBytes(file + ".unreadable", "rescued last week");
    writeBytes(file, "");
    ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
    const std::string b = withoutClosingTag(kOperatorValues), c = "<info_text><language>1</language>";
    std::string log = saveBroken(b);
    EXPECT_EQ(readBytes(file + ".unreadable"), "rescued last week");
    EXPECT_EQ(readBytes(file + ".unreadable-2"), b);
    EXPECT_NE(log.find("\"" + file + ".unreadable-2\""), std::string::npos) << log;
    struct stat st {};
    ASSERT_EQ(::stat((file + ".unreadable-2").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);  // as private as the file was
    saveBroken(c);
    EXPECT_EQ(readBytes(file + ".unreadable-3"), c);
    // The same bytes again: already kept, no further copy.
    log = saveBroken(b);
    EXPECT_NE(log.find("\"" + file + ".unreadable-2\""), std::string::npos) << log;
    EXPECT_EQ(listFolder(data.dir()).size(), 4u);

    // Through a link: the target is what is kept, beside itself.
    removeFilesIn(data.dir());
    const std::string elsewhere = data.path("elsewhere");
    ASSERT_EQ(::mkdir(elsewhere.c_str(), 0755), 0);
    writeBytes(elsewhere + "/info.xml", b);
    ASSERT_EQ(::symlink("elsewhere/info.xml", file.c_str()), 0);
    CaptureStderr();
    EXPECT_TRUE(p.panel.saveToFile("gui_infoText.xml"));
    log = GetCapturedStderr();
    EXPECT_EQ(readBytes(elsewhere + "/info.xml.unreadable"), b);
    EXPECT_NE(log.find("\"" + elsewhere + "/info.xml.unreadable\""), std::string::npos) << log;
    EXPECT_EQ(readBytes(elsewhere + "/info.xml"), kInfoFirst);
    EXPECT_EQ(linkText(file), "elsewhere/info.xml");
    removeFilesIn(elsewhere);
    ::rmdir(elsewhere.c_str());

    // No name left for a copy: the save fails and the file stays.
    removeFilesIn(data.dir());
    writeBytes(file + ".unreadable", "0");
    for (int n = 2; n <= 999; ++n) writeBytes(file + ".unreadable-" + std::to_string(n), std::to_string(n));
    writeBytes(file, b);
    CaptureStderr();
    EXPECT_FALSE(p.panel.saveToFile("gui_infoText.xml"));
    log = GetCapturedStderr();
    EXPECT_NE(log.find("cannot save \"" + file + "\""), std::string::npos) << log;
    EXPECT_EQ(readBytes(file), b);
    EXPECT_FALSE(fileExists(file + ".unreadable-1000"));
}

// A file the gallery made read-only stays as it is, bytes and mode, whoever
// runs the program (the tests run as root, who could write it).
TEST_F(GuiSettingsFiles, AWriteProtectedFileIsLeftAsItIs) {
    const std::string file = data.path("gui_infoText.xml");
    const std::string elsewhere = data.path("elsewhere");
    ASSERT_EQ(::mkdir(elsewhere.c_str(), 0755), 0);
    struct Case {
        const char* what;
        mode_t mode;
        bool link;              // gui_infoText.xml is a link to elsewhere/info.xml
        std::string bytes;
        bool saved;
    } cases[] = {
        {"read-only for all", 0444, false, kOperatorValues, false},
        {"read-only, owner only", 0400, false, kOperatorValues, false},
        {"the owner may not write", 0464, false, kOperatorValues, false},
        {"unreadable and read-only", 0444, false, withoutClosingTag(kOperatorValues), false},
        {"a link to a read-only file", 0444, true, kOperatorValues, false},
        {"writable by the owner only", 0600, false, kOperatorValues, true},
        {"a link to a writable file", 0644, true, kOperatorValues, true},
    };
    for (const Case& c : cases) {
        removeFilesIn(data.dir());
        removeFilesIn(elsewhere);
        const std::string real = c.link ? elsewhere + "/info.xml" : file;
        writeBytes(real, c.bytes);
        ASSERT_EQ(::chmod(real.c_str(), c.mode), 0);
        if (c.link) ASSERT_EQ(::symlink("elsewhere/info.xml", file.c_str()), 0);
        InfoTextPanel p;  // the defaults, unlike the file
        CaptureStderr();
        EXPECT_EQ(p.panel.saveToFile("gui_infoText.xml"), c.saved) << c.what;
        std::string log = GetCapturedStderr();
        struct stat st {};
        ASSERT_EQ(::stat(real.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, c.mode) << c.what;
        if (c.saved) {
            EXPECT_EQ(readBytes(real), kInfoSecond) << c.what;
            EXPECT_EQ(log.find("write-protected"), std::string::npos) << c.what << ": " << log;
        } else {
            EXPECT_EQ(readBytes(real), c.bytes) << c.what;
            EXPECT_EQ(occurrences(log, "write-protected"), 1u) << c.what << ": " << log;
            EXPECT_NE(log.find("\"" + file + "\""), std::string::npos) << c.what << ": " << log;
            EXPECT_EQ(listFolder(data.dir()).size(), 2u) << c.what;  // the file and elsewhere/: nothing kept aside
            EXPECT_EQ(listFolder(elsewhere).size(), c.link ? 1u : 0u) << c.what;
        }
        if (c.link) EXPECT_EQ(linkText(file), "elsewhere/info.xml") << c.what;
    }
    removeFilesIn(elsewhere);
    ::rmdir(elsewhere.c_str());
}
