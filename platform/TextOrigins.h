#pragma once
// Where the texts a project holds came from, and so the code page each is
// in. The two system code pages overlap (most byte pairs are characters of
// both), so a text's bytes never tell alone which one wrote it; where it
// came from does:
// - the texts read together from one source (the project file, a read from
//   the controller) are in one code page, decided for all of them together
//   from their characters (or by the user) once a switch or a save needs it;
// - after a display switch every text is in the form the switch wrote;
// - any other text was put in since (typed, pasted, imported, renamed,
//   written by a wizard or by the program from its own resources), in the
//   code page of the interface.
// A text is known by its bytes: one that holds the bytes of a text read
// from a source, with nothing but ASCII around them (a copy, a comment
// behind its "*" marker or its device), is that source's.
#include "platform/ScriptSwitch.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace qv {

// The texts read together from one source: their code page and script once
// known.
struct TextSource {
    std::optional<CodePage> codePage;
    std::optional<ChineseScript> script;
};

class TextOrigins {
public:
    // SourceOf's answer for a text put in since the project was read: it is
    // in the interface's code page.
    static constexpr int32_t kTyped = -1;

    // The texts were read together from one source (what else the project
    // holds keeps its origin; a text read again belongs to the new source).
    void AddSource(const std::vector<std::string>& texts, TextSource source = {});
    // Every text of the project is in 'form' now (after a display switch):
    // they make one source.
    void Reset(const std::vector<std::string>& texts, TextForm form);
    // No text came from a source: every text is the interface's (a new
    // project).
    void Clear();

    // The source the text came from, kTyped when it was put in since.
    int32_t SourceOf(std::string_view text) const;
    const std::vector<TextSource>& Sources() const { return m_sources; }
    // Changes with every source added and every reset.
    uint64_t Version() const { return m_version; }
    // The code page of a source's texts, decided from them or by the user.
    void Decide(int32_t source, CodePage codePage);
    // The code page of a text of that origin: its source's (nothing while
    // undecided), or the interface's for a typed text.
    std::optional<CodePage> CodePageOf(int32_t source, CodePage system) const;

private:
    uint64_t m_version = 0;
    std::vector<TextSource> m_sources;
    // Each text read that holds more than ASCII, with its source.
    std::unordered_map<std::string, int32_t> m_sourceOf;
};

} // namespace qv
