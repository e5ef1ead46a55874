#include "app/display/ProjectTextMessages.h"

#include "core/services/ResourceStrings.h"
#include "platform/ByteString.h"
#include "platform/ShownPath.h"
#include "platform/UiServices.h"

#include <algorithm>

namespace qv {
namespace {

// How many characters of a text the messages show: a whole text up to this
// length, of a longer one the part from a little before its first
// character beyond ASCII (the part that reads differently in the two code
// pages).
constexpr size_t kShownCharacters = 60;
constexpr size_t kLeadingCharacters = 10;
// How many texts a message names.
constexpr size_t kNamedTexts = 10;
constexpr std::string_view kCut = "\xE2\x80\xA6"; // U+2026, in UTF-8

// The UTF-8 text's characters, each as its bytes.
std::vector<std::string_view> Characters(std::string_view utf8) {
    std::vector<std::string_view> characters;
    while (!utf8.empty()) {
        const Utf8Sequence sequence = ReadUtf8Sequence(utf8);
        const size_t length = std::max<size_t>({sequence.length, sequence.skipped, 1});
        characters.push_back(utf8.substr(0, std::min(length, utf8.size())));
        utf8.remove_prefix(std::min(length, utf8.size()));
    }
    return characters;
}

// The text, held in code page cp, as the messages show it, read in that code
// page whichever code page the interface shows.
std::string ShownText(std::string_view text, CodePage cp) {
    const std::string utf8 = ToUtf8(text, cp);
    const std::vector<std::string_view> characters = Characters(utf8);
    if (characters.size() <= kShownCharacters) return ShownPath(utf8);
    const auto beyondAscii = std::find_if(characters.begin(), characters.end(), [](std::string_view c) {
        return static_cast<unsigned char>(c[0]) >= 0x80;
    });
    size_t first = size_t(beyondAscii - characters.begin());
    first = std::min(first > kLeadingCharacters ? first - kLeadingCharacters : 0,
                     characters.size() - kShownCharacters);
    std::string shown = first > 0 ? std::string(kCut) : std::string();
    for (size_t i = first; i < first + kShownCharacters; ++i)
        shown += characters[i];
    if (first + kShownCharacters < characters.size()) shown += kCut;
    return ShownPath(shown);
}

// The texts read in code page cp, one a line.
std::string ShownTexts(const std::vector<std::string>& texts, CodePage cp) {
    std::string shown;
    for (const std::string& text : texts)
        shown += (shown.empty() ? "" : "\n") + ShownText(text, cp);
    return shown;
}

} // namespace

std::optional<CodePage> AskCodePage(const CodePageQuestion& question) {
    const CodePage system = SystemCodePage();
    const CodePage other = system == CodePage::Big5_950 ? CodePage::Gbk936 : CodePage::Big5_950;
    const int answer = Ui().MessageBox(
        Format(ResourceString(ProjectTextMessage::WhichCodePage).c_str(), CodePageName(system),
               ShownTexts(question.texts, system).c_str(), CodePageName(other),
               ShownTexts(question.texts, other).c_str(), CodePageName(system), CodePageName(other)),
        {}, MsgBox::YesNoCancel | MsgBox::IconQuestion);
    if (answer == MsgBox::IdYes) return system;
    if (answer == MsgBox::IdNo) return other;
    return std::nullopt;
}

std::string NamedTexts(const std::vector<PlacedText>& texts) {
    std::string named;
    for (size_t i = 0; i < texts.size() && i < kNamedTexts; ++i)
        named += (i ? "\n" : "") + ShownText(texts[i].text, texts[i].codePage);
    return named;
}

size_t PlacesOf(const std::vector<PlacedText>& texts) {
    size_t places = 0;
    for (const PlacedText& text : texts)
        places += text.places;
    return places;
}

} // namespace qv
