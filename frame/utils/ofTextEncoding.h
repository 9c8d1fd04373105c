#pragma once
// Text as the fonts and the logs take it: valid UTF-8. Files edited by hand
// arrive in whatever their editor saved (UTF-8 with a byte-order mark,
// UTF-16, Latin-1), and a name or a sentence must never stop the program.
#include <string>

bool ofIsValidUtf8(const std::string& text);

// The code points of UTF-8 text. Every byte that does not start or continue
// a well-formed sequence (overlong forms, surrogates and values above
// U+10FFFF are not well formed) becomes one U+FFFD.
std::u32string ofUtf8ToCodePoints(const std::string& text);
std::string ofCodePointsToUtf8(const std::u32string& codePoints);

// The bytes of a text file made valid UTF-8:
//  - a UTF-8 byte-order mark is dropped (bytes after it that are not UTF-8
//    become U+FFFD);
//  - UTF-16 with its byte-order mark (LE or BE) is converted, an unpaired
//    surrogate or a lone last byte becoming U+FFFD;
//  - bytes that are not valid UTF-8 are read as Latin-1, one character
//    per byte.
// Line ends are kept as they are. `change` says what was done, and is empty
// when the bytes were valid UTF-8 as they stood.
struct ofDecodedText {
    std::string text;
    std::string change;
};
ofDecodedText ofDecodeText(const std::string& bytes);

// Reads a whole text file through ofDecodeText. False, with `text` empty, when
// the file cannot be opened. When the text had to be changed, logs one
// warning naming the file and what was done.
bool ofReadTextFile(const std::string& path, std::string& text);
