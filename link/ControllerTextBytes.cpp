/*
 * Converts project texts to the controller's bytes and picks the code page for bytes read back.
 * ControllerBytesOf tries the exact encoding, then the folded text, then single characters, so a
 * text that does not fit still gives bytes. The message function runs the same conversion to show
 * the user what changes.
 */
#include "link/ControllerTextBytes.h"

#include "core/services/ResourceStrings.h"
#include "platform/ByteString.h"
#include "platform/ScriptSwitchPlan.h"
#include "platform/TextCodec.h"

#include <algorithm>
#include <optional>

namespace qv {

namespace {

constexpr int32_t kControllerTextsRewrittenText = 70875;

// Character by character: each in its own form, else folded, else '?'.
std::string EncodeControllerCharacters(std::string_view text, CodePage cp) {
    std::string out;
    while (!text.empty()) {
        const size_t length = ReadTextCharacter(text).length;
        const std::string_view one = text.substr(0, length);
        std::optional<std::string> bytes = EncodeText(one, cp);
        if (!bytes)
            if (const std::optional<std::string> folded = FoldIntoCodePage(one, cp))
                bytes = EncodeText(*folded, cp);
        // One '?' stands for the whole character, however many bytes it takes in text.
        out += bytes ? *bytes : std::string("?");
        text.remove_prefix(length);
    }
    return out;
}

} // namespace

std::string ControllerBytesOf(std::string_view text, CodePage cp) {
    if (std::optional<std::string> bytes = EncodeText(text, cp)) return std::move(*bytes);
    // The whole text folded first: the other script's words convert as words.
    if (const std::optional<std::string> folded = FoldIntoCodePage(text, cp))
        if (std::optional<std::string> bytes = EncodeText(*folded, cp)) return std::move(*bytes);
    return EncodeControllerCharacters(text, cp);
}

std::string ControllerTextsRewrittenMessage(const std::vector<std::string>& texts, CodePage cp) {
    std::vector<std::string> named;
    std::string lines;
    for (const std::string& text : texts) {
        // Texts that encode as they are change nothing and are left out, and a text met twice is
        // listed once.
        if (CanEncode(text, cp) || std::find(named.begin(), named.end(), text) != named.end()) continue;
        named.push_back(text);
        // Decoding the very bytes ControllerBytesOf gives shows the text as it will read back.
        lines += '\n' + text + " -> " + DecodeText(ControllerBytesOf(text, cp), cp);
    }
    if (named.empty()) return {};
    // The lines are joined on after formatting, so the texts do not act as part of the format.
    return Format(ResourceString(kControllerTextsRewrittenText).c_str(), CodePageName(cp)) + lines;
}

CodePage ControllerReadCodePage(const std::vector<std::string>& bytes, CodePage project) {
    const std::optional<TextForm> form = DetectTextForm(bytes, project);
    return form ? form->codePage : project;
}

} // namespace qv
