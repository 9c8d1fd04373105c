// The three-line information text: its words from "infoText.txt", the
// values inserted, each segment in the bold or the regular font.
#include <cmath>
#include <iostream>
#include <sstream>

#include "ofApp.h"

void ofApp::loadInfoFonts() {
    infoFont.loadFont("HELVETICALTSTD-COND2.OTF", (float)infoText_fontSize.get(), 0, false);
    infoFontBold.loadFont("HELVETICALTSTD-BOLDCOND2.OTF", (float)infoText_fontSize.get(), 0, false);
}

void ofApp::applyInfoFontSize() {
    if (infoText_fontSize == lastInfoFontSize) return;
    lastInfoFontSize = infoText_fontSize;
    // loadFont doubled the size; setSize takes it as it is.
    infoFont.setSize(infoText_fontSize);
    infoFontBold.setSize(infoText_fontSize);
}

void ofApp::loadInfoText() {
    std::cout << "load info text" << std::endl;
    // Read whole and made UTF-8 first (a file saved as Latin-1, Windows-1252
    // or UTF-16, or with such lines pasted in, must not reach the fonts as it
    // is), then taken line by line.
    const std::string path = ofToDataPath("infoText.txt", false);
    std::string text;
    const bool found = ofReadTextFile(path, text);
    std::istringstream in(text);
    // The read that meets the end of the file fails, yet its empty result is
    // kept like any other: an existing file always ends in one empty entry.
    while (found && !in.fail() && !in.bad()) {
        std::string line;
        std::getline(in, line);
        std::cout << infoTextLines.size() << " - " << line << " - " << std::endl;
        infoTextLines.push_back(line);
        ofSleepMillis(10);
    }
    // English reads entries up to 29; the empty entry after the last line
    // counts, so 29 lines serve both languages. Fewer show as blank
    // segments, which is worth a line in the log.
    const int needed = 29;
    if (!found) {
        ofLogWarning("ofApp") << "infoText.txt (" << path << ") not found or not readable: " << needed << " of "
                              << needed << " lines missing; the information text stays blank";
    } else {
        const int lines = (int)infoTextLines.size() - 1;
        if (lines < needed)
            ofLogWarning("ofApp") << "infoText.txt (" << path << "): " << needed - lines << " of " << needed
                                  << " lines missing (" << lines << " read); their segments stay blank";
    }
}

void ofApp::drawInfoText(int lang) {
    if (lang != 0 && lang != 1) return;

    // Entries a short or missing file does not hold are drawn as empty ones.
    auto entry = [this](int i) { return i < (int)infoTextLines.size() ? infoTextLines[i] : std::string(); };
    struct Segment {
        bool bold;
        std::string text;
        bool onlyWhileLocked;
    };
    const std::string names = " " + grid.getFirstName(currentPersonID) + " " + grid.getLastName(currentPersonID);
    const std::string number = ofToString((int)ofMap(currentPersonConf, minConf, maxConf, 4, 75, false));

    std::vector<std::vector<Segment>> lines;
    if (lang == 0) {
        lines = {
            {{true, entry(0), false},
             {false, " " + entry(1), false},
             {true, "  " + entry(2), false},
             {false, " " + ofToString(currentPersonConf) + " " + entry(3), false}},
            {{true, entry(4), false}, {true, " " + entry(5), false}, {false, names, false}},
            {{true, entry(7), false},
             {false, " " + number + " " + entry(8), false},
             {true, "  " + entry(9), false},
             {false, " " + entry(10), true}},
        };
    } else {
        lines = {
            {{true, entry(20), false},
             {false, " " + entry(21), false},
             {true, "  " + entry(22), false},
             {false, " " + ofToString(theFaceRecognizer.getConfidence()) + " " + entry(23), false}},
            {{true, entry(24), false}, {false, names, false}},
            {{true, entry(26), false},
             {false, " " + number + " " + entry(27), false},
             {true, "  " + entry(28), false},
             {false, " " + entry(29), true}},
        };
    }

    for (std::size_t k = 0; k < lines.size(); k++) {
        float y = (float)((double)infoText_y + (double)k * (double)infoText_lineHeight);
        float x = (float)infoText_x;
        const std::vector<Segment>& segments = lines[k];
        for (std::size_t j = 0; j < segments.size(); j++) {
            const Segment& s = segments[j];
            if (!s.onlyWhileLocked || personLocked) (s.bold ? infoFontBold : infoFont).drawString(s.text, x, y);
            // Always advanced by the bold width, cut to whole pixels.
            if (j + 1 < segments.size()) x = std::trunc(x + infoFontBold.stringWidth(s.text));
        }
    }
}
