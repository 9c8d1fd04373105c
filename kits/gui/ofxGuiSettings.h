#pragma once
#include <functional>
#include <string>
#include <vector>

// The panels' settings files: one XML document per panel, the panel's name
// as the root element and one child element per parameter holding its value
// as text. The reader and writer keep the layout of a file byte for byte
// (TAB-indented lines, LF line ends, no declaration) so the files stay easy
// to read, diff and edit by hand.
namespace ofxGuiSettings {

// One stored value: the element name (already escaped), its text, and how to
// take a text back (false when the text cannot be read as the value's type).
struct Entry {
    std::string name;
    std::function<std::string()> text;
    std::function<bool(const std::string&)> read;
};

// Panel names and labels as element names: space, angle brackets, braces,
// square brackets, comma, parentheses, slash and backslash become '_'.
std::string escapeName(const std::string& name);

// Values as an output stream writes them: ints in decimal, floats in the
// general notation with 6 significant digits, bools as 1 or 0.
std::string valueText(int v);
std::string valueText(float v);
std::string valueText(bool v);
// Stream extraction: leading white space skipped, the rest ignored. False
// (and v untouched) when nothing of the type can be read.
bool readValue(const std::string& text, int& v);
bool readValue(const std::string& text, float& v);
bool readValue(const std::string& text, bool& v);

// Reads the panel's values from a file (a full path). Missing, empty or
// malformed files, and files that do not start with an element, change
// nothing and are reported on the log; so are values that cannot be read.
// True when the panel's element was found.
bool load(const std::string& path, const std::string& rootName, const std::vector<Entry>& entries);

// Writes the panel's values into the file: the old document is kept and the
// values are written into it (elements appended where missing), then the
// file is replaced atomically. False (and the old file untouched) when it
// cannot be written; the reason is logged.
//
// Nothing the operator or the gallery stored is lost by a save:
// - An old file that cannot be read as a document (see updatedDocument) is
//   written anew, but first its bytes are kept beside it (beside a link's
//   target) as "<file>.unreadable", or "<file>.unreadable-2", -3 ... when
//   earlier copies exist; an earlier copy is never replaced, and one with
//   the same bytes is used again. The log names the copy. An empty or
//   missing file has nothing to keep. If the copy cannot be made, the save
//   fails and the file stays.
// - A file whose owner has no write permission (chmod 444, a-w, u-w; through
//   a link, the target's mode) is left as it is and the save logs, once,
//   that it is write-protected and returns false. The permission bits
//   decide, not access(), so this holds when running as root too.
bool save(const std::string& path, const std::string& rootName, const std::vector<Entry>& entries);

// The bytes save() writes, given the file's old bytes (nullptr: no file).
// An old content that cannot be parsed, or whose first node is not an
// element, gives a new document. why, when given, tells why the old content
// was not used.
std::string updatedDocument(const std::string* oldBytes, const std::string& rootName,
                            const std::vector<Entry>& entries, std::string* why = nullptr);

// Replaces path with bytes: a temporary file in the same folder, flushed to
// disk, then renamed over the old file, so a crash or power cut leaves the
// old file or the new one, never a part of either. A path that is a symbolic
// link is followed: the link's target is replaced and the link stays. The
// temporaries that killed saves of the same file left behind are removed
// first. False with the reason in why when any step fails (the old file is
// then untouched).
bool writeFileAtomically(const std::string& path, const std::string& bytes, std::string* why = nullptr);

}  // namespace ofxGuiSettings
