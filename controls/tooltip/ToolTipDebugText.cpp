/*
 * Builds the debug tip's mark-up from facts the caller has already gathered. ToolTipDebugText
 * appends its fragments in a fixed order, because an outer table holds three inner ones and tags
 * opened in one literal are closed in a later one. Each value goes through Row, and so through
 * ToolTipDebugValue, before it enters the mark-up.
 */
#include "controls/tooltip/ToolTipDebugText.h"

#include "platform/ByteString.h"
#include "platform/CodePage.h"
#include "platform/TextCodec.h"

#include <algorithm>

namespace qv {
namespace {

std::string Row(const char* label, const std::string& value) {
    return Format("<tr><td width=70 bgcolor=buttonface>%s</td><td width=130 bgcolor=window>%s</td></tr>",
                  label, ToolTipDebugValue(value).c_str());
}

std::string Limited(const std::string& text) {
    return text.substr(0, FitToByteLength(text, 127));
}

} // namespace

std::string ToolTipDebugValue(std::string value) {
    std::replace(value.begin(), value.end(), '<', '?');
    // The length is counted in bytes of the system code page, not in characters. At most 21 bytes
    // plus the four of " ..." make 25 again, so a 30-byte title shrinks to fit while one of
    // exactly 25 stays whole.
    if (EncodedLength(value, SystemCodePage()) > 25)
        value = value.substr(0, FitToByteLength(value, 21)) + " ...";
    return value;
}

std::string ToolTipDebugText(const ToolTipWindowFacts& w, const ToolTipWindowFacts* owner, Point cursor) {
    std::string text = "<table><tr><td><font color=darkblue>Window</font><table border=1>";
    text += Row("Class name", Limited(w.className));
    text += Row("Title", Limited(w.title));
    text += Row("Handle", Format("0x%08X", w.handle));
    text += Row("Control ID", Format("%d", w.controlId));
    text += Row("Styles", Format("0x%08X", w.styles));
    text += Row("RECT", Format("(%d, %d)-(%d, %d)", w.rect.left, w.rect.top, w.rect.right, w.rect.bottom));
    text += Row("Width", Format("%d", w.rect.Width()));
    text += Row("Height", Format("%d", w.rect.Height()));
    text += Row("Has Tooltip", w.hasTooltip ? "Yes" : "No");
    text += "</table></td><td><font color=darkblue>Window Owner</font><table border=1>";
    text += Row("Class name", owner ? Limited(owner->className) : "N/A");
    text += Row("Title", owner ? Limited(owner->title) : "N/A");
    // Without an owner the handle is still formatted as a number and shows as 0x00000000, not N/A.
    text += Row("Handle", Format("0x%08X", owner ? owner->handle : 0));
    text += "</table><br><font color=darkblue>Mouse Cursor</font><table border=1>";
    text += Row("X", Format("%d", cursor.x));
    text += Row("Y", Format("%d", cursor.y));
    text += "</table></td></tr></table>";
    return text;
}

} // namespace qv
