#pragma once
// What an element asks of the FBD view it is shown in and of the main frame:
// whether the program shows element comments, the widths of texts in the
// view's operand font, the view's pens, fonts and colours, whether live values
// are shown (monitoring or simulating), whether they are shown in
// hexadecimal, the current value of an operand, and the view's open in-place
// operand edit. The FBD view, the monitor and the simulator install their
// own; without one, comments are hidden, nothing is monitored, no edit is
// open, the style is the view's at 96 dots per inch and texts are measured at
// a fixed 8 by 16 pixels per column (a double-width character takes two), so
// that layout and drawing work headless.
#include "core/element/ElementViewStyle.h"
#include "platform/TextCodec.h"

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
    virtual int32_t OperandTextWidth(std::string_view text) const {
        return int32_t(EncodedLength(text, SystemCodePage())) * 8;
    }
    virtual int32_t OperandTextHeight() const { return 16; }
    // The pens, fonts and colours of the active view.
    virtual const ElementViewStyle& ViewStyle() const;
    // The main frame is monitoring or simulating.
    virtual bool ShowsLiveValues() const { return false; }
    // The main frame's hexadecimal display setting of live values.
    virtual bool HexDisplay() const { return false; }
    // The current value of an operand in the monitored or simulated
    // controller's memory, read at a width of 0 (bit), 16 or 32 bits; leaves
    // the value as it was and answers false when there is no memory image or
    // the operand cannot be read (shorter than 2 characters, no device).
    virtual bool GetOperandValue(std::string_view operand, int32_t& value, int32_t width) const {
        (void)operand;
        (void)value;
        (void)width;
        return false;
    }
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
