#pragma once
// The project's texts as writers write them: each text encoded in one code
// page (the project's), from one function, on a copy; and what a code page
// lacks of the project's texts, for the question a save (or a write to the
// controller) asks before it writes.
#include "document/ProjectTexts.h"
#include "platform/CodePage.h"
#include "platform/ScriptSwitchPlan.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace qv {

inline bool HoldsAsciiAlone(std::string_view text) {
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

// The text in the code page: exactly where the code page holds every one of
// its characters; else folded into the code page's script where that holds
// them all (FoldIntoCodePage); else with '?' for each character the code
// page lacks. 'exact' tells which.
std::string EncodeForWriting(std::string_view text, CodePage cp, bool* exact = nullptr);

// Encodes the texts a writer meets and names those that did not go into the
// code page exactly, each once with the number of places that hold it.
class TextsEncoder {
public:
    explicit TextsEncoder(CodePage cp) : m_codePage(cp) {}
    std::string operator()(std::string_view text);
    CodePage Target() const { return m_codePage; }
    const std::vector<PlacedText>& NotExact() const { return m_notExact; }

private:
    CodePage m_codePage;
    std::vector<PlacedText> m_notExact;
    std::unordered_map<std::string, size_t> m_named;
};

// A text that holds characters a code page lacks: the text, those
// characters (each once, in the order they come) and the places of the
// project that hold it.
struct TextLackingCharacters {
    std::string text;
    std::vector<std::string> characters;
    std::vector<TextPlace> places;
};
// Each distinct text of 'texts' that the code page cannot hold exactly, in
// the order they first come.
std::vector<TextLackingCharacters> TextsLackingCharacters(const PlacedTexts& texts, CodePage cp);
// The same over every text of the project.
std::vector<TextLackingCharacters> ProjectTextsLacking(ProjectDocument& doc, ProjectRecordTexts records,
                                                       CodePage cp);

} // namespace qv
