#pragma once
// Texts between their characters and the bytes of a code page. A text in
// memory is its characters, in UTF-8; code pages exist only where bytes come
// in (a file, a frame, a clipboard file) and where they go out. A reader
// decodes a source once; every writer encodes through EncodeText.
//
// Decoding is lossless: bytes that are no character of the code page (a lone
// lead byte, a pair the code page leaves unassigned, a second code of a
// character the code page holds twice) are kept as escapes, one for each
// byte, so that encoding the text again gives back every byte as it was
// read. An escape is the code point U+DC80 plus the byte (as a reader that
// keeps undecodable bytes does), written in the UTF-8 form of that code
// point; no character typed or read as a character is one.
//
// Lengths follow the bytes a text takes once written: the fixed fields,
// line widths and frame sizes of the files and the controller count those.
#include "platform/CodePage.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

// The first and last code points of the escapes of bytes 0x80 to 0xFF.
inline constexpr uint32_t kFirstByteEscape = 0xDC80;
inline constexpr uint32_t kLastByteEscape = 0xDCFF;

// One character of a text held in memory: its UTF-8 bytes within the text
// and its code point (an escape's is U+DC80 plus the byte it keeps). A byte
// that begins no well-formed sequence is a character of one byte whose code
// point is that byte's escape.
struct TextCharacter {
    size_t length = 1;
    uint32_t codePoint = 0;
};
TextCharacter ReadTextCharacter(std::string_view text);

// The UTF-8 of one code point (an escape's too).
std::string TextOfCodePoint(uint32_t codePoint);

// The characters of the code page's bytes, invalid bytes kept as escapes.
std::string DecodeText(std::string_view bytes, CodePage cp);

// The text in the code page, each escape as the byte it keeps. Nothing when
// the code page lacks some character of it (CharactersLacking names them).
// A compatibility form of a Chinese character that the code page lacks (a
// Kangxi radical, a compatibility ideograph) is written as its unified
// ideograph, which looks the same.
std::optional<std::string> EncodeText(std::string_view text, CodePage cp);

// The characters of the text that the code page lacks, each once, in the
// order they first come.
std::vector<std::string> CharactersLacking(std::string_view text, CodePage cp);
inline bool CanEncode(std::string_view text, CodePage cp) {
    return CharactersLacking(text, cp).empty();
}

// The bytes the text takes in the code page: one for ASCII and for an
// escape, the code page's length for a character it holds, and two for a
// character it lacks (it will be written in a double-byte form once the
// user has chosen how). A double-byte character takes two columns where
// texts are laid out by these lengths.
size_t EncodedLength(std::string_view text, CodePage cp);

// How many bytes of the text (in memory) make its longest start whose
// encoded length is at most maxBytes, never cutting a character.
size_t FitEncodedLength(std::string_view text, size_t maxBytes, CodePage cp);
// That start of the text.
inline std::string FitEncoded(std::string_view text, size_t maxBytes, CodePage cp) {
    return std::string(text.substr(0, FitEncodedLength(text, maxBytes, cp)));
}

// The text with every character the code page lacks put into the other
// Chinese script where that form is in the code page (马 into Big5 as 馬,
// 臺 stays in GBK as 臺 since GBK holds it). Nothing when some character has
// no form the code page holds.
std::optional<std::string> FoldIntoCodePage(std::string_view text, CodePage cp);

// The code page's other one.
inline CodePage OtherCodePage(CodePage cp) {
    return cp == CodePage::Gbk936 ? CodePage::Big5_950 : CodePage::Gbk936;
}

} // namespace qv
