// Thousands of damaged settings files through the reader and the writer:
// nothing may crash, and whatever the old file held, a save leaves a
// well-formed file that reads back the saved values and keeps its form.
#include <gtest/gtest.h>

#include <random>

#include <Poco/AutoPtr.h>
#include <Poco/DOM/DOMParser.h>
#include <Poco/DOM/Document.h>
#include <Poco/Exception.h>
#include <Poco/SAX/XMLReader.h>

#include "ofLog.h"
#include "ofxGui.h"
#include "test_gui_support.h"

namespace {

// Starting points for the damage: a file after its first save, one after its second, one nested
// under another build's root, one with a declaration, attributes, comments, CDATA and a processing
// instruction, and the empty group.
const char* kSeeds[] = {
    "<info_text>\n\t<infoText_x>960</infoText_x>\n\t<language>0</language>\n</info_text>\n",
    "<info_text>\n\t<infoText_x>960</infoText_x>\n\t<language>0</language>\n<info_text/>\n</info_text>\n",
    "<QMR_v_21>\n\t<fps>59</fps>\n<info_text>\n\t\t<language>1</language>\n\t</info_text>\n</QMR_v_21>\n",
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<info_text a=\"1\" b='x&amp;y'><!-- c --><language>1</language>"
    "<![CDATA[ raw <text> ]]><?pi data?><other><deep>2</deep></other></info_text>\n<!-- after -->\n",
    "<group/>\n",
};

// Fragments that mean something to an XML parser, whole and broken, so that the damage reaches
// deeper than random bytes alone would.
const char* kTokens[] = {"<", ">", "&", "</", "/>", "<!--", "-->", "<![CDATA[", "]]>", "<?x y?>", "\"", "'",
                         "&amp;", "&#0;", "&#x41;", "&#13;", "&lt;", "&bogus;", "\t", "\n", "\r\n",
                         std::string(1, '\0').c_str(), "\xff", "\xc3\xa9", "<info_text>", "</info_text>",
                         "<language>", "</language>", "<infoText_x>", "7", "-1e-05", "<!DOCTYPE a [<!ENTITY e 'x'>]>",
                         " a=\"\t\n\"", "<info_text/>", "<a:b xmlns:a=\"u\">"};

// Applies one to four random edits to its own copy of the seed. The generator is passed by
// reference and moves on with each call, so a fixed seed repeats the same series of inputs within
// a run of the same build.
std::string mutate(std::string s, std::mt19937& rng) {
    // Gives 0 to n - 1, and 0 for n = 0, where n - 1 would wrap round. Callers pass size + 1 when
    // the end of the string is a valid position too.
    auto pick = [&](size_t n) { return n ? std::uniform_int_distribution<size_t>(0, n - 1)(rng) : 0; };
    int rounds = 1 + (int)pick(4);
    for (int r = 0; r < rounds; ++r) {
        switch (pick(6)) {
            case 0:  // flip a byte
                if (!s.empty()) s[pick(s.size())] = (char)pick(256);
                break;
            case 1: {  // insert a token
                std::string t = kTokens[pick(sizeof kTokens / sizeof *kTokens)];
                if (t.empty()) t = std::string(1, '\0');
                s.insert(pick(s.size() + 1), t);
                break;
            }
            case 2: {  // delete a run
                size_t at = pick(s.size() + 1);
                // Removes up to 11 bytes. A start equal to the size is allowed, and erase stops at
                // the end of the string.
                s.erase(at, pick(12));
                break;
            }
            case 3: {  // duplicate a run
                size_t at = pick(s.size() + 1);
                // Copied out first, so the insertion may land inside the run itself.
                std::string run = s.substr(at, pick(30));
                s.insert(pick(s.size() + 1), run);
                break;
            }
            case 4:  // truncate
                s.resize(pick(s.size() + 1));
                break;
            default:  // random bytes
                for (size_t i = pick(8); i > 0; --i) s.insert(pick(s.size() + 1), 1, (char)pick(256));
        }
    }
    return s;
}

// Checks the writer's output with Poco's parser. why is filled only when parsing throws.
bool wellFormed(const std::string& bytes, std::string& why) {
    try {
        Poco::XML::DOMParser parser;
        // With namespaces off a prefix is just part of the name, so a name like a:b is not
        // rejected for lacking its xmlns declaration.
        parser.setFeature(Poco::XML::XMLReader::FEATURE_NAMESPACES, false);
        Poco::AutoPtr<Poco::XML::Document> doc = parser.parseMemory(bytes.data(), bytes.size());
        return doc->documentElement() != nullptr;
    } catch (const Poco::Exception& e) {
        why = e.displayText();
    }
    return false;
}

// Plays the part of a panel, with int, float and bool values for the settings code to write and
// read.
struct Values {
    int x = 960, language = 0;
    float zoom = 0.2075f;
    bool show = true;
    // The callbacks hold a pointer to this object, so it must outlive the entries and stay where
    // it is.
    std::vector<ofxGuiSettings::Entry> entries() {
        return {
            {"infoText_x", [this] { return ofxGuiSettings::valueText(x); },
             [this](const std::string& t) { return ofxGuiSettings::readValue(t, x); }},
            {"language", [this] { return ofxGuiSettings::valueText(language); },
             [this](const std::string& t) { return ofxGuiSettings::readValue(t, language); }},
            {"zoom", [this] { return ofxGuiSettings::valueText(zoom); },
             [this](const std::string& t) { return ofxGuiSettings::readValue(t, zoom); }},
            {"show", [this] { return ofxGuiSettings::valueText(show); },
             [this](const std::string& t) { return ofxGuiSettings::readValue(t, show); }},
        };
    }
};

// Silences the log while thousands of damaged files are read, and puts the old level back
// afterwards, also when an assertion ends the test early.
class GuiSettingsFuzz : public testing::Test {
protected:
    void SetUp() override {
        level_ = ofGetLogLevel();
        ofSetLogLevel(OF_LOG_SILENT);
    }
    void TearDown() override { ofSetLogLevel(level_); }
    ofLogLevel level_ = OF_LOG_NOTICE;
    ScratchDataFolder data;
};

}  // namespace

TEST_F(GuiSettingsFuzz, WriterAlwaysLeavesAWellFormedFileThatReadsBack) {
    std::mt19937 rng(22);
    for (int i = 0; i < 5000; ++i) {
        // Goes through the five seeds in turn, so each is damaged 1000 times in different ways.
        std::string old = mutate(kSeeds[i % (sizeof kSeeds / sizeof *kSeeds)], rng);
        Values saved;
        saved.x = (int)rng() % 4000 - 2000;
        saved.language = i % 3;
        // Runs from 0 to about 100.3; dividing by 997 gives fractions with many digits.
        saved.zoom = (float)(rng() % 100000) / 997.f;
        saved.show = i % 2;
        std::string out = ofxGuiSettings::updatedDocument(&old, "info_text", saved.entries());
        std::string why;
        ASSERT_TRUE(wellFormed(out, why)) << "old:\n" << old << "\nnew:\n" << out << "\n" << why;
        ASSERT_FALSE(out.empty());
        ASSERT_EQ(out.back(), '\n');
        // From the next save on the file keeps its form.
        std::string again = ofxGuiSettings::updatedDocument(&out, "info_text", saved.entries());
        ASSERT_EQ(ofxGuiSettings::updatedDocument(&again, "info_text", saved.entries()), again)
            << "old:\n" << old;
        // And it reads back what was saved.
        writeBytes(data.path("f.xml"), out);
        Values read;
        // language is saved as 0 to 2 and zoom is never negative, so a -7 left over shows that the
        // value was not read. show starts as the opposite for the same reason.
        read.x = read.language = -7;
        read.zoom = -7;
        read.show = !saved.show;
        ASSERT_TRUE(ofxGuiSettings::load(data.path("f.xml"), "info_text", read.entries())) << out;
        ASSERT_EQ(read.x, saved.x);
        ASSERT_EQ(read.language, saved.language);
        // Compared as text, because the file holds the float's text form, which need not carry all
        // its digits.
        ASSERT_EQ(ofxGuiSettings::valueText(read.zoom), ofxGuiSettings::valueText(saved.zoom));
        ASSERT_EQ(read.show, saved.show);
    }
}

TEST_F(GuiSettingsFuzz, ReaderAndSaverSurviveDamagedFiles) {
    std::mt19937 rng(21);
    for (int i = 0; i < 2000; ++i) {
        std::string bytes = mutate(kSeeds[i % (sizeof kSeeds / sizeof *kSeeds)], rng);
        writeBytes(data.path("gui_infoText.xml"), bytes);
        Values v;
        // The result is not checked, since a damaged file may be refused. v then goes into the
        // save with whatever values it has, and that save must succeed.
        ofxGuiSettings::load(data.path("gui_infoText.xml"), "info_text", v.entries());
        ASSERT_TRUE(ofxGuiSettings::save(data.path("gui_infoText.xml"), "info_text", v.entries()));
        std::string why, out = readBytes(data.path("gui_infoText.xml"));
        ASSERT_TRUE(wellFormed(out, why)) << "old:\n" << bytes << "\nnew:\n" << out << "\n" << why;
        // An old file the save could not build on is kept, byte for byte.
        const std::string kept = data.path("gui_infoText.xml.unreadable");
        // Such a copy appears only for some inputs. It is deleted so that the next round cannot
        // mistake it for its own.
        if (fileExists(kept)) {
            ASSERT_EQ(readBytes(kept), bytes);
            ::unlink(kept.c_str());
        }
    }
    // After 2000 rounds only the settings file may be left, so a save must not leave any other
    // file behind.
    EXPECT_EQ(listFolder(data.dir()), std::vector<std::string>{"gui_infoText.xml"});
}
