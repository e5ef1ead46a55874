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
// A text is its source's while it stays unchanged in the place it was read
// into (platform/TextPlace.h); a text put into a place, whatever its bytes,
// is the interface's.
#include "platform/ScriptSwitch.h"
#include "platform/TextPlace.h"

#include <cstdint>
#include <optional>
#include <string>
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
    // The origin of a text put in since the project was read: it is in the
    // interface's code page.
    static constexpr int32_t kTyped = -1;

    // The texts were read together from one source into their places (what
    // else the project holds keeps its origin; a text read again belongs to
    // the new source).
    void AddSource(const PlacedTexts& texts, TextSource source = {});
    // Every text of the project is in 'form' now (after a display switch):
    // they make one source.
    void Reset(const PlacedTexts& texts, TextForm form);
    // No text came from a source: every text is the interface's (a new
    // project).
    void Clear();

    // The source each of the project's texts came from, kTyped for one put
    // in since and for a text of ASCII alone (which reads alike in both).
    std::vector<int32_t> SourcesOf(const PlacedTexts& texts) const;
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
    // The texts beyond ASCII each source put in, with their places.
    std::vector<PlacedTexts> m_read;
};

} // namespace qv
