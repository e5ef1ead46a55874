#include "app/display/ProjectTextMessages.h"

#include "app/InterfaceLanguage.h"
#include "core/services/ResourceStrings.h"
#include "platform/ByteString.h"
#include "platform/TextCodec.h"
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

// The text's characters, each as its bytes.
std::vector<std::string_view> Characters(std::string_view text) {
    std::vector<std::string_view> characters;
    while (!text.empty()) {
        const size_t length = std::min(ReadTextCharacter(text).length, text.size());
        characters.push_back(text.substr(0, length));
        text.remove_prefix(length);
    }
    return characters;
}

// The text as the messages show it.
std::string ShownText(std::string_view text) {
    const std::vector<std::string_view> characters = Characters(text);
    if (characters.size() <= kShownCharacters) return std::string(text);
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
    return shown;
}

// The texts, bytes of a source, read in code page cp, one a line.
std::string ShownTexts(const std::vector<std::string>& texts, CodePage cp) {
    std::string shown;
    for (const std::string& text : texts)
        shown += (shown.empty() ? "" : "\n") + ShownText(DecodeText(text, cp));
    return shown;
}

} // namespace

std::optional<CodePage> AskCodePage(const CodePageQuestion& question) {
    // The interface's reading first.
    const CodePage system = InterfaceCodePage();
    const CodePage other = OtherCodePage(system);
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
        named += (i ? "\n" : "") + ShownText(texts[i].text);
    return named;
}

size_t PlacesOf(const std::vector<PlacedText>& texts) {
    size_t places = 0;
    for (const PlacedText& text : texts)
        places += text.places;
    return places;
}

} // namespace qv
