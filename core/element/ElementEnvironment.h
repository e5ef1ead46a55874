#pragma once
// What an element asks of the FBD view it is shown in and of the main frame:
// whether the program shows element comments, the widths of texts in the
// view's operand font, whether live values are shown (monitoring or
// simulating), and the view's open in-place operand edit. The FBD view
// installs its own; without one, comments are hidden, nothing is monitored,
// no edit is open and texts are measured at a fixed 8 by 16 pixels per
// character, so that layout works headless.
#include <cstdint>
#include <string_view>

namespace qv {

class CElement;

class ElementEnvironment {
public:
    virtual ~ElementEnvironment() = default;

    // The comment display flag of the FBD program shown in the active view.
    virtual int32_t ElementCommentsShown() const { return 0; }
    // Width and height of a text in the view's operand font.
    virtual int32_t OperandTextWidth(std::string_view text) const { return int32_t(text.size()) * 8; }
    virtual int32_t OperandTextHeight() const { return 16; }
    // The main frame is monitoring or simulating.
    virtual bool ShowsLiveValues() const { return false; }
    // The view's in-place operand edit: the role it edits and its invalid
    // state (1 when the typed text failed the operand check). False when no
    // edit is open.
    virtual bool GetOperandEdit(int32_t& role, int32_t& invalid) const {
        (void)role;
        (void)invalid;
        return false;
    }
};

// The environment in force; never null.
ElementEnvironment& Environment();
// Installs an environment (not owned); null restores the headless one.
void SetElementEnvironment(ElementEnvironment* environment);

} // namespace qv
