#include "ofTextEncoding.h"

#include <Poco/Windows1252Encoding.h>

#include <fstream>

#include "ofLog.h"

namespace {

const char32_t kReplacement = 0xFFFD;

// The length of the well-formed UTF-8 sequence at s[i], with its code point;
// 0 when the bytes there do not form one.
std::size_t sequenceAt(const std::string& s, std::size_t i, char32_t& cp) {
    const auto byte = [&s](std::size_t k) { return (unsigned char)s[k]; };
    const unsigned char b = byte(i);
    if (b < 0x80) {
        cp = b;
        return 1;
    }
    std::size_t len;
    unsigned char lo = 0x80, hi = 0xBF;  // the allowed range of the second byte
    if (b >= 0xC2 && b <= 0xDF) {
        len = 2;
        cp = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
        len = 3;
        cp = b & 0x0F;
        if (b == 0xE0) lo = 0xA0;  // overlong
        if (b == 0xED) hi = 0x9F;  // surrogates
    } else if (b >= 0xF0 && b <= 0xF4) {
        len = 4;
        cp = b & 0x07;
        if (b == 0xF0) lo = 0x90;  // overlong
        if (b == 0xF4) hi = 0x8F;  // above U+10FFFF
    } else {
        return 0;
    }
    if (i + len > s.size()) return 0;
    for (std::size_t k = 1; k < len; k++) {
        const unsigned char c = byte(i + k);
        if (k == 1 ? (c < lo || c > hi) : (c < 0x80 || c > 0xBF)) return 0;
        cp = (cp << 6) | (c & 0x3F);
    }
    return len;
}

void append(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += (char)cp;
    } else if (cp < 0x800) {
        out += (char)(0xC0 | (cp >> 6));
        out += (char)(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += (char)(0xE0 | (cp >> 12));
        out += (char)(0x80 | ((cp >> 6) & 0x3F));
        out += (char)(0x80 | (cp & 0x3F));
    } else {
        out += (char)(0xF0 | (cp >> 18));
        out += (char)(0x80 | ((cp >> 12) & 0x3F));
        out += (char)(0x80 | ((cp >> 6) & 0x3F));
        out += (char)(0x80 | (cp & 0x3F));
    }
}

// Poco's UTF-16 decoder does not serve here: it passes an unpaired low
// surrogate on as an encoded surrogate (which is not UTF-8) and swallows the
// unit after an unpaired high one.
std::string fromUtf16(const std::string& bytes, std::size_t from, bool bigEndian) {
    std::string out;
    out.reserve(bytes.size());
    const auto unit = [&](std::size_t i) -> char32_t {
        const unsigned char a = (unsigned char)bytes[i], b = (unsigned char)bytes[i + 1];
        return bigEndian ? (char32_t)((a << 8) | b) : (char32_t)((b << 8) | a);
    };
    std::size_t i = from;
    while (i + 1 < bytes.size()) {
        char32_t u = unit(i);
        i += 2;
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < bytes.size()) {
            const char32_t low = unit(i);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                append(out, 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
                i += 2;
                continue;
            }
        }
        append(out, (u >= 0xD800 && u <= 0xDFFF) ? kReplacement : u);
    }
    if (i < bytes.size()) append(out, kReplacement);
    return out;
}

// The code point of each byte in Windows-1252: Latin-1, with that code
// page's punctuation and letters in 0x80-0x9F. The five bytes it leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) stay Latin-1's C1 controls, as
// Poco's table has them and as web browsers read that code page; a Latin-1
// file therefore reads as before apart from that punctuation.
const Poco::TextEncoding::CharacterMap& windows1252() {
    static const Poco::Windows1252Encoding encoding;
    return encoding.characterMap();
}

// Keeps each well-formed UTF-8 sequence of s from `from` on and reads every
// other byte as Windows-1252, so a line pasted from an older file reads right
// beside the UTF-8 ones. `lines` counts the lines that held such a byte.
std::string mixed(const std::string& s, std::size_t from, int& lines) {
    const Poco::TextEncoding::CharacterMap& map = windows1252();
    std::string out;
    out.reserve(s.size() - from + (s.size() - from) / 8);
    lines = 0;
    bool converted = false;  // in the current line
    char32_t cp;
    for (std::size_t i = from; i < s.size();) {
        if (s[i] == '\n') {
            lines += converted;
            converted = false;
        }
        const std::size_t len = sequenceAt(s, i, cp);
        if (len == 0) {
            const int mapped = map[(unsigned char)s[i]];
            append(out, mapped < 0 ? kReplacement : (char32_t)mapped);
            converted = true;
            i++;
        } else {
            out.append(s, i, len);
            i += len;
        }
    }
    lines += converted;
    return out;
}

std::string convertedLines(int lines) {
    return "not valid UTF-8 on " + std::to_string(lines) + (lines == 1 ? " line" : " lines") +
           "; those bytes read as Windows-1252 (Latin-1)";
}

// UTF-16 saved without a byte-order mark: 0 when the bytes do not show its
// pattern, 1 for little-endian, 2 for big-endian. UTF-8 and the single-byte
// code pages hold no zero byte in text, while UTF-16 of the Latin scripts
// has one on the same side of nearly every unit (each letter, blank, colon
// and line end below U+0100). Asking for that side to be zero in at least
// half the units, and the other side in at most a tenth (a unit such as
// U+0300, the combining grave, has a zero low byte), leaves room for
// punctuation like U+2019 and for letters beyond Latin-1, yet no file
// without a zero byte (every UTF-8 or single-byte text) and none with zeros
// on both sides can pass.
int utf16Unmarked(const std::string& bytes) {
    const std::size_t units = bytes.size() / 2;
    std::size_t zeroFirst = 0, zeroSecond = 0;  // of each unit's two bytes
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        zeroFirst += bytes[i] == '\0';
        zeroSecond += bytes[i + 1] == '\0';
    }
    const auto pattern = [units](std::size_t zero, std::size_t other) {
        return zero > 0 && 2 * zero >= units && 10 * other <= units;
    };
    if (pattern(zeroSecond, zeroFirst)) return 1;
    if (pattern(zeroFirst, zeroSecond)) return 2;
    return 0;
}

bool validFrom(const std::string& s, std::size_t from) {
    char32_t cp;
    for (std::size_t i = from; i < s.size();) {
        const std::size_t len = sequenceAt(s, i, cp);
        if (len == 0) return false;
        i += len;
    }
    return true;
}

bool startsWith(const std::string& s, const char* prefix, std::size_t n) { return s.compare(0, n, prefix, n) == 0; }

}  // namespace

bool ofIsValidUtf8(const std::string& text) { return validFrom(text, 0); }

std::u32string ofUtf8ToCodePoints(const std::string& text) {
    std::u32string out;
    out.reserve(text.size());
    char32_t cp;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t len = sequenceAt(text, i, cp);
        out += len ? cp : kReplacement;
        i += len ? len : 1;
    }
    return out;
}

std::string ofCodePointsToUtf8(const std::u32string& codePoints) {
    std::string out;
    for (char32_t cp : codePoints) append(out, (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) ? kReplacement : cp);
    return out;
}

ofDecodedText ofDecodeText(const std::string& bytes) {
    ofDecodedText d;
    int lines = 0;
    if (startsWith(bytes, "\xEF\xBB\xBF", 3)) {
        d.text = mixed(bytes, 3, lines);
        d.change = "UTF-8 byte-order mark dropped";
        if (lines > 0) d.change += "; " + convertedLines(lines);
    } else if (startsWith(bytes, "\xFF\xFE", 2)) {
        d.text = fromUtf16(bytes, 2, false);
        d.change = "UTF-16 LE (with a byte-order mark) converted to UTF-8";
    } else if (startsWith(bytes, "\xFE\xFF", 2)) {
        d.text = fromUtf16(bytes, 2, true);
        d.change = "UTF-16 BE (with a byte-order mark) converted to UTF-8";
    } else if (const int order = utf16Unmarked(bytes)) {
        d.text = fromUtf16(bytes, 0, order == 2);
        d.change = std::string("UTF-16 ") + (order == 2 ? "BE" : "LE") +
                   " (without a byte-order mark) converted to UTF-8";
    } else {
        d.text = mixed(bytes, 0, lines);
        if (lines > 0) d.change = convertedLines(lines);
    }
    return d;
}

bool ofReadTextFile(const std::string& path, std::string& text) {
    text.clear();
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    // A folder opens like a file and fails at the first read, as does a file
    // the disk cannot give back. istream::read turns the error the buffer
    // throws into the bad state, and such a file reads as a missing one.
    std::string bytes;
    char chunk[1 << 16];
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) bytes.append(chunk, (std::size_t)in.gcount());
    if (in.bad()) return false;
    ofDecodedText d = ofDecodeText(bytes);
    if (!d.change.empty()) ofLogWarning("ofReadTextFile") << path << ": " << d.change;
    text = std::move(d.text);
    return true;
}
