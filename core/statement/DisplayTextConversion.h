#pragma once
// The display-text conversion of the traditional/simplified display switch.
// Texts are held in the system code page, 936 or 950 by interface language,
// and a project file does not say which of the two wrote it: a project
// written under the other one reads garbled. The switch is the way out: for
// the length of a conversion scope, every text of the project it passes
// through ConvertDisplayText is rewritten from one code page into the other.
// Outside a scope the conversion changes no text.
#include "platform/CodePage.h"

#include <string>
#include <string_view>

namespace qv {

// The one display-text conversion: every text of the project passes through
// it when the display switches between traditional and simplified
// characters. Within a DisplayTextConversionScope of this thread the text is
// taken as held in the scope's 'from' code page and written in its 'to' code
// page (see RecodeText: a character 'to' lacks becomes '?', and the text
// never grows); otherwise it comes back unchanged.
std::string ConvertDisplayText(std::string_view text);

// Puts a conversion in force on this thread while it lives (scopes nest; the
// one made last wins).
class DisplayTextConversionScope {
public:
    DisplayTextConversionScope(CodePage from, CodePage to);
    ~DisplayTextConversionScope();
    DisplayTextConversionScope(const DisplayTextConversionScope&) = delete;
    DisplayTextConversionScope& operator=(const DisplayTextConversionScope&) = delete;

    // True once a text passed through the conversion came out different.
    bool ChangedAny() const { return m_changed; }

private:
    friend std::string ConvertDisplayText(std::string_view text);
    CodePage m_from;
    CodePage m_to;
    bool m_changed = false;
    DisplayTextConversionScope* m_outer;
};

} // namespace qv
