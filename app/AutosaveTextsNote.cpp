#include "app/AutosaveTextsNote.h"

#include "app/display/ProjectTextMessages.h"
#include "document/MessageText.h"
#include "platform/CodePage.h"
#include "platform/File.h"

#include <cstdio>
#include <cstdlib>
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

} // namespace

std::string AutosaveTextsNotePath(const std::string& copy) {
    return copy + ".texts";
}

void KeepAutosaveTextsNote(const std::string& copy, const TextsWriteNote& note) {
    const std::string path = AutosaveTextsNotePath(copy);
    if (!note.SaysSomething()) {
        ::unlink(path.c_str());
        return;
    }
    std::ostringstream out;
    out << CodePageNumber(note.codePage) << ' ' << CodePageNumber(note.fileCodePage.value_or(note.codePage))
        << '\n';
    PutTexts(out, note.notInFileCodePage);
    PutTexts(out, note.notCarried);
    // A note that cannot be written leaves the copy as it is: the copy is
    // what matters.
    if (FILE* file = std::fopen(path.c_str(), "wb")) {
        const std::string bytes = out.str();
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
    }
}

std::string AutosaveTextsNoteText(const std::string& copy) {
    std::string bytes;
    if (!ReadWholeFile(AutosaveTextsNotePath(copy), bytes)) return {};
    std::istringstream in(bytes);
    int32_t written = 0, file = 0;
    TextsWriteNote note;
    if (!(in >> written >> file) || !GetTexts(in, note.notInFileCodePage) || !GetTexts(in, note.notCarried))
        return {};
    std::string text;
    if (!note.notInFileCodePage.empty())
        text = FormatMessageArgs(AutosaveTextsText::OtherCodePage, {CodePageName(CodePageOfNumber(written)),
                                                                    int32_t(PlacesOf(note.notInFileCodePage)),
                                                                    CodePageName(CodePageOfNumber(file)),
                                                                    CodePageName(CodePageOfNumber(written)),
                                                                    NamedTexts(note.notInFileCodePage)});
    if (!note.notCarried.empty())
        text += (text.empty() ? "" : "\n") +
                FormatMessageArgs(AutosaveTextsText::NotCarried,
                                  {int32_t(PlacesOf(note.notCarried)), NamedTexts(note.notCarried)});
    return text;
}

} // namespace qv
