#pragma once
// Text as the fonts and the logs take it: valid UTF-8. Files edited by hand
// arrive in whatever their editor saved (UTF-8 with a byte-order mark,
// UTF-16, Latin-1 or Windows-1252, or UTF-8 with a line pasted from one of
// those), and a name or a sentence must never stop the program.
#include <string>

bool ofIsValidUtf8(const std::string& text);

// The code points of UTF-8 text. Every byte that does not start or continue
// a well-formed sequence (overlong forms, surrogates and values above
// U+10FFFF are not well formed) becomes one U+FFFD.
std::u32string ofUtf8ToCodePoints(const std::string& text);
std::string ofCodePointsToUtf8(const std::u32string& codePoints);

// The bytes of a text file made valid UTF-8:
//  - a UTF-8 byte-order mark is dropped;
//  - UTF-16 with its byte-order mark (LE or BE), or without one where its
//    zero bytes show it (one side of at least half the units zero, the
//    other side nearly never), is converted, an unpaired surrogate or a lone
//    last byte becoming U+FFFD;
//  - otherwise each well-formed UTF-8 sequence is kept and every other byte
//    is read as Windows-1252 (Latin-1 with that code page's punctuation in
//    0x80-0x9F; its five undefined bytes as Latin-1's C1 controls), so a
//    file that mixes UTF-8 lines with lines from an older file reads right.
// Line ends are kept as they are. `change` says what was done (for bytes read
// as Windows-1252, on how many lines), and is empty when the bytes were valid
// UTF-8 as they stood.
struct ofDecodedText {
    std::string text;
    std::string change;
};
ofDecodedText ofDecodeText(const std::string& bytes);

// Reads a whole text file through ofDecodeText. False, with `text` empty, when
// the file cannot be opened or read (a folder, a read error). When the text had to be changed, logs one
// warning naming the file and what was done.
bool ofReadTextFile(const std::string& path, std::string& text);
