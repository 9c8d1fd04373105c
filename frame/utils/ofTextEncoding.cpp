#include "ofTextEncoding.h"

#include <fstream>
#include <iterator>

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

std::string repaired(const std::string& s, std::size_t from) {
    std::string out;
    out.reserve(s.size() - from);
    char32_t cp;
    for (std::size_t i = from; i < s.size();) {
        const std::size_t len = sequenceAt(s, i, cp);
        if (len == 0) {
            append(out, kReplacement);
            i++;
        } else {
            out.append(s, i, len);
            i += len;
        }
    }
    return out;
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
    if (startsWith(bytes, "\xEF\xBB\xBF", 3)) {
        if (validFrom(bytes, 3)) {
            d.text = bytes.substr(3);
            d.change = "UTF-8 byte-order mark dropped";
        } else {
            d.text = repaired(bytes, 3);
            d.change = "UTF-8 byte-order mark dropped; bytes that are not UTF-8 replaced by U+FFFD";
        }
    } else if (startsWith(bytes, "\xFF\xFE", 2)) {
        d.text = fromUtf16(bytes, 2, false);
        d.change = "UTF-16 LE (with a byte-order mark) converted to UTF-8";
    } else if (startsWith(bytes, "\xFE\xFF", 2)) {
        d.text = fromUtf16(bytes, 2, true);
        d.change = "UTF-16 BE (with a byte-order mark) converted to UTF-8";
    } else if (validFrom(bytes, 0)) {
        d.text = bytes;
    } else {
        d.text.reserve(bytes.size() + bytes.size() / 8);
        for (unsigned char b : bytes) append(d.text, b);
        d.change = "not valid UTF-8; read as Latin-1";
    }
    return d;
}

bool ofReadTextFile(const std::string& path, std::string& text) {
    text.clear();
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ofDecodedText d = ofDecodeText(bytes);
    if (!d.change.empty()) ofLogWarning("ofReadTextFile") << path << ": " << d.change;
    text = std::move(d.text);
    return true;
}
