#include "app/AutosaveTextsNote.h"

#include "app/display/ProjectTextMessages.h"
#include "document/MessageText.h"
#include "document/ProjectDocument.h"
#include "document/ProjectFileTrailer.h"
#include "platform/CodePage.h"
#include "platform/File.h"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <unistd.h>

namespace qv {
namespace {

// The note, one item a line: the code page of the copy and that of the
// project, then each list as its count and, a line each, a text's places and
// its UTF-8 (line ends blanked).
int32_t CodePageNumber(CodePage cp) {
    return cp == CodePage::Big5_950 ? 950 : 936;
}

CodePage CodePageOfNumber(int32_t number) {
    return number == 950 ? CodePage::Big5_950 : CodePage::Gbk936;
}

void PutTexts(std::ostringstream& out, const std::vector<PlacedText>& texts) {
    out << texts.size() << '\n';
    for (const PlacedText& text : texts) {
        std::string utf8 = ToUtf8(text.text, text.codePage);
        for (char& c : utf8)
            if (c == '\n' || c == '\r') c = ' ';
        out << text.places << ' ' << utf8 << '\n';
    }
}

// The texts in this interface's code page, to be named as the messages name
// texts.
bool GetTexts(std::istringstream& in, std::vector<PlacedText>& texts) {
    size_t count = 0;
    if (!(in >> count)) return false;
    in.ignore(1);
    for (size_t i = 0; i < count; ++i) {
        PlacedText text;
        std::string line;
        if (!std::getline(in, line)) return false;
        const size_t blank = line.find(' ');
        if (blank == std::string::npos) return false;
        text.places = std::strtoul(line.c_str(), nullptr, 10);
        text.codePage = SystemCodePage();
        text.text = FromUtf8(line.substr(blank + 1), text.codePage);
        texts.push_back(std::move(text));
    }
    return true;
}

// What makes the project again as it was: the origins' count and code
// pages (0 where not known), then the texts' count and a line each of a
// text's index, its origin and its bytes as written and as held, in
// hexadecimal.
std::string Hex(const std::string& bytes) {
    static const char* const kHex = "0123456789abcdef";
    std::string hex;
    for (const char c : bytes) {
        hex += kHex[static_cast<unsigned char>(c) >> 4];
        hex += kHex[static_cast<unsigned char>(c) & 15];
    }
    return hex.empty() ? "-" : hex;
}

bool FromHex(const std::string& hex, std::string& bytes) {
    bytes.clear();
    if (hex == "-") return true;
    if (hex.size() % 2 != 0) return false;
    const auto digit = [](char c) {
        return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
    };
    for (size_t k = 0; k < hex.size(); k += 2) {
        const int high = digit(hex[k]), low = digit(hex[k + 1]);
        if (high < 0 || low < 0) return false;
        bytes.push_back(static_cast<char>(high * 16 + low));
    }
    return true;
}

void PutHeld(std::ostringstream& out, const TextsWriteNote& note) {
    out << note.origins.size();
    for (const std::optional<CodePage>& cp : note.origins)
        out << ' ' << (cp ? CodePageNumber(*cp) : 0);
    out << '\n' << note.held.size() << '\n';
    for (const TextsWriteNote::HeldText& text : note.held)
        out << text.index << ' ' << text.origin << ' ' << Hex(text.written) << ' ' << Hex(text.held) << '\n';
}

bool GetHeld(std::istringstream& in, TextsWriteNote& note) {
    size_t origins = 0, count = 0;
    if (!(in >> origins)) return false;
    for (size_t i = 0; i < origins; ++i) {
        int32_t number = 0;
        if (!(in >> number)) return false;
        note.origins.push_back(number == 0 ? std::nullopt : std::optional(CodePageOfNumber(number)));
    }
    if (!(in >> count)) return false;
    for (size_t i = 0; i < count; ++i) {
        TextsWriteNote::HeldText text;
        std::string written, held;
        if (!(in >> text.index >> text.origin >> written >> held) || !FromHex(written, text.written) ||
            !FromHex(held, text.held))
            return false;
        note.held.push_back(std::move(text));
    }
    return true;
}

// The note as written; nothing when there is none or it is damaged.
std::optional<TextsWriteNote> ParseNote(const std::string& bytes) {
    std::istringstream in(bytes);
    int32_t written = 0, file = 0;
    TextsWriteNote note;
    if (!(in >> written >> file) || !GetTexts(in, note.notInFileCodePage) || !GetTexts(in, note.notCarried))
        return std::nullopt;
    note.codePage = CodePageOfNumber(written);
    note.fileCodePage = CodePageOfNumber(file);
    // A note of an older program ends here.
    if (!(in >> std::ws).eof() && !GetHeld(in, note)) note.held.clear();
    return note;
}

// The note the copy carries at its end or, for a copy of an older program,
// in the file beside it. Damaged when the copy's note does not hold.
struct CopyNote {
    bool damaged = false;
    std::optional<TextsWriteNote> note;
};
CopyNote ReadNote(const std::string& copy) {
    const FileTrailer trailer = ReadFileTrailer(copy);
    if (trailer.state == FileTrailer::State::Damaged) return {true, std::nullopt};
    if (trailer.state == FileTrailer::State::Read) {
        std::optional<TextsWriteNote> note = ParseNote(trailer.bytes);
        return {!note, std::move(note)};
    }
    std::string bytes;
    if (!ReadWholeFile(AutosaveTextsNotePath(copy), bytes)) return {};
    return {false, ParseNote(bytes)};
}

// What the copy carries of its texts: the note, when it says anything.
std::string NoteBytes(const TextsWriteNote& note) {
    if (!note.SaysSomething() && note.held.empty()) return {};
    std::ostringstream out;
    out << CodePageNumber(note.codePage) << ' ' << CodePageNumber(note.fileCodePage.value_or(note.codePage))
        << '\n';
    PutTexts(out, note.notInFileCodePage);
    PutTexts(out, note.notCarried);
    PutHeld(out, note);
    return out.str();
}

} // namespace

std::string AutosaveTextsNotePath(const std::string& copy) {
    return copy + ".texts";
}

int32_t WriteAutosaveCopy(ProjectDocument& doc, const std::string& copy, const ProjectRecords& records) {
    doc.textsNoteTrailer = NoteBytes;
    const int32_t written = doc.WriteProjectFile(copy, records);
    doc.textsNoteTrailer = nullptr;
    // The note of an older program beside the copy says no more.
    if (written) ::unlink(AutosaveTextsNotePath(copy).c_str());
    return written;
}

bool CarriesAutosaveTextsNote(const std::string& copy) {
    return ReadNote(copy).note.has_value();
}

std::string AutosaveTextsNoteText(const std::string& copy) {
    const CopyNote read = ReadNote(copy);
    if (read.damaged) return FormatMessageArgs(AutosaveTextsText::NoteDamaged, {});
    if (!read.note) return {};
    const TextsWriteNote& note = *read.note;
    // A note that tells how the project was makes it again whole: nothing
    // is lost to say.
    if (!note.held.empty()) return {};
    const CodePage written = note.codePage, file = note.fileCodePage.value_or(note.codePage);
    std::string text;
    if (!note.notInFileCodePage.empty())
        text = FormatMessageArgs(AutosaveTextsText::OtherCodePage,
                                 {CodePageName(written), int32_t(PlacesOf(note.notInFileCodePage)),
                                  CodePageName(file), CodePageName(written),
                                  NamedTexts(note.notInFileCodePage)});
    if (!note.notCarried.empty())
        text += (text.empty() ? "" : "\n") +
                FormatMessageArgs(AutosaveTextsText::NotCarried,
                                  {int32_t(PlacesOf(note.notCarried)), NamedTexts(note.notCarried)});
    return text;
}

void RestoreAutosaveTexts(const std::string& copy, ProjectDocument& doc, ProjectRecordTexts records) {
    if (const CopyNote read = ReadNote(copy); read.note) RestoreTextsAsHeld(doc, records, *read.note);
}

} // namespace qv
