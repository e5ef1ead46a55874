#include "core/il/ILTextLines.h"

#include "core/statement/StatementText.h"
#include "platform/CodePage.h"
#include "platform/TextCodec.h"

#include <algorithm>
#include <vector>

namespace qv {

std::string CleanInputText(std::string_view text) {
    std::string kept(text);
    kept.erase(std::remove(kept.begin(), kept.end(), '\0'), kept.end());
    std::string out;
    CollapseTabs(kept, out);
    return out;
}

namespace {

// True when the bytes are well-formed UTF-8 throughout.
bool WellFormedUtf8(std::string_view bytes) {
    while (!bytes.empty()) {
        const Utf8Sequence sequence = ReadUtf8Sequence(bytes);
        if (sequence.length == 0) return false;
        bytes.remove_prefix(sequence.length);
    }
    return true;
}

// Calls 'each' with every line of the text and the line end after it (CR,
// LF or CR LF, as NextTextLine ends lines).
template <typename Each> void EachLine(std::string_view text, Each each) {
    for (size_t position = 0; position < text.size();) {
        const size_t end = std::min(text.find_first_of("\r\n", position), text.size());
        size_t next = end;
        if (next < text.size())
            next += text[next] == '\r' && next + 1 < text.size() && text[next + 1] == '\n' ? 2 : 1;
        each(text.substr(position, end - position), text.substr(end, next - end));
        position = next;
    }
}

// A file that is not well-formed UTF-8 reads as UTF-8 when more of its lines
// speak for UTF-8 (well-formed, with a character beyond ASCII) than are
// damaged.
bool MostlyUtf8(std::string_view text) {
    int32_t utf8 = 0, damaged = 0;
    EachLine(text, [&](std::string_view line, std::string_view) {
        if (!WellFormedUtf8(line))
            ++damaged;
        else if (IsMultiByteUtf8(line))
            ++utf8;
    });
    return utf8 > damaged;
}

bool HasNonAscii(std::string_view bytes) {
    return std::any_of(bytes.begin(), bytes.end(),
                       [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

// The code page the texts of a file are read in when they decide it
// together; else the user's answer (nothing: cancelled); else 'fallback'
// (nothing: refused).
std::optional<CodePage> CodePageOfTexts(const std::vector<std::string>& texts,
                                        const ImportCodePageChoice& choice,
                                        std::optional<CodePage> fallback) {
    if (std::optional<TextForm> form = DetectTextForm(texts, choice.project.value_or(SystemCodePage())))
        return form->codePage;
    if (choice.ask) return choice.ask(CodePageQuestionOf(texts));
    return fallback;
}

// Notes the first line of the text that is no UTF-8, as read in the
// reading's code page.
void NameFirstUnreadLine(std::string_view text, ImportedFileReading& reading) {
    int32_t number = 0;
    EachLine(text, [&](std::string_view line, std::string_view) {
        ++number;
        if (reading.firstUnreadLine != 0 || WellFormedUtf8(line)) return;
        reading.firstUnreadLine = number;
        reading.firstUnreadText = DecodeText(line, reading.codePage);
    });
}

} // namespace

ImportedFileReading ReadImportedFile(std::string_view bytes, const ImportCodePageChoice& choice) {
    ImportedFileReading reading;
    std::string_view view = bytes;
    if (view.substr(0, 2) == "\xFF\xFE") {
        reading.text = Utf16LeToUtf8(view.substr(2));
        return reading;
    }
    const bool marked = view.substr(0, kUtf8ByteOrderMark.size()) == kUtf8ByteOrderMark;
    if (marked) view.remove_prefix(kUtf8ByteOrderMark.size());
    if (IsMultiByteUtf8(view) || (marked && WellFormedUtf8(view))) {
        reading.text = std::string(view);
        return reading;
    }
    const bool untold = !marked && !MostlyUtf8(view);
    // The lines in a code page: the whole file when its bytes do not tell,
    // else those of a UTF-8 file that are no UTF-8. They are read together,
    // in one code page.
    std::vector<std::string> coded;
    EachLine(view, [&](std::string_view line, std::string_view) {
        if (HasNonAscii(line) && (untold || !WellFormedUtf8(line))) coded.emplace_back(line);
    });
    reading.codePageUntold = untold;
    reading.codePage = choice.project.value_or(SystemCodePage());
    if (!coded.empty()) {
        // A file in a code page is read in the project's where nothing else
        // tells; lines of a UTF-8 file that do not are refused.
        const std::optional<CodePage> codePage =
            CodePageOfTexts(coded, choice, untold ? std::optional(reading.codePage) : std::nullopt);
        if (!codePage) {
            reading.cancelled = bool(choice.ask);
            reading.refused = !choice.ask;
            if (reading.refused) NameFirstUnreadLine(view, reading);
            return reading;
        }
        reading.codePage = *codePage;
    }
    if (untold) {
        reading.text = DecodeText(view, reading.codePage);
        return reading;
    }
    int32_t number = 0;
    EachLine(view, [&](std::string_view line, std::string_view end) {
        ++number;
        if (WellFormedUtf8(line)) {
            reading.text += line;
        } else {
            const std::string decoded = DecodeText(line, reading.codePage);
            reading.text += decoded;
            if (reading.unreadLines++ == 0) {
                reading.firstUnreadLine = number;
                reading.firstUnreadText = decoded;
            }
        }
        reading.text += end;
    });
    return reading;
}

bool NextTextLine(std::string_view text, size_t& position, std::string_view& line) {
    if (position >= text.size()) return false;
    size_t end = text.find_first_of("\r\n", position);
    if (end == std::string_view::npos) {
        line = text.substr(position);
        position = text.size();
        return true;
    }
    line = text.substr(position, end - position);
    position = end + 1;
    if (text[end] == '\r' && position < text.size() && text[position] == '\n') ++position;
    return true;
}

} // namespace qv
