// The live state of ladder cells: values looked up in the active view's
// monitor lists or in the simulation image, contact lighting and the value
// texts under coils and operands.
#include "editors/ladder/CLadderCellPainter.h"

#include "editors/ladder/LadderMonitorKey.h"
#include "editors/ladder/LadderOnlineHooks.h"
#include "editors/ladder/LadderZoom.h"

namespace qv {

// The key depends on the wide and floating flags of the current element, so these must be set
// before an operand is looked up. The result is false without an active list, and the caller then
// draws nothing.
bool CLadderCellPainter::GetMonitorValue(const std::string& text, int32_t cellKind, int32_t& value) const {
    const MonitorValueLists* lists = ActiveMonitorLists();
    if (!lists) return false;
    return lists->FindLatest(BuildMonitorKey(text, cellKind, wideValues != 0 || floatValues != 0), value);
}

// Looks up the bare text, not a built key. The -1 for a missing entry equals neither 0 nor 1, so
// ContactLit sees no edge and leaves a rising or falling contact dark.
int32_t CLadderCellPainter::GetPreviousMonitorValue(const std::string& text) const {
    const MonitorValueLists* lists = ActiveMonitorLists();
    return lists ? lists->PreviousValue(text) : -1;
}

bool CLadderCellPainter::GetSimValue(const std::string& text, int32_t cellKind, int32_t& value) const {
    const SimulationImageReader* image = SimulationImage();
    if (!image) return false;
    const bool wide = wideValues != 0 || floatValues != 0;
    // The width enters twice: once in the key and once in how the image is evaluated. Both must
    // come from the same flags, or the key and the bits read for it would disagree.
    return EvaluateSimKey(BuildMonitorKey(text, cellKind, wide), wide, *image, value);
}

int32_t CLadderCellPainter::GetPreviousSimValue(const std::string& text) const {
    const SimulationImageReader* image = SimulationImage();
    return image ? PreviousSimBit(text, *image) : 0;
}

void CLadderCellPainter::DrawValueText(DrawContext& dc, int32_t x, int32_t y, const std::string& text) const {
    // The font follows the cell width in whole units: a width of 110 gives a height of 30 and a
    // character width of 8.
    const int32_t cw = LadderCellWidth(LadderZoomFactor());
    Font font;
    font.face = "Times New Roman";
    font.height = 3 * cw / 11;
    font.width = cw / 13;
    font.weight = 650;
    dc.SaveState();
    dc.SetFont(font);
    dc.SetTextColour(Simulating() ? kLadderSimulationColour : kLadderMonitorValueColour);
    dc.SetBackgroundMode(BackgroundMode::Transparent);
    dc.TextOut({x, y}, text);
    dc.RestoreState();
}

bool CLadderCellPainter::ContactLit(LadderCellKind kind, bool simulated) const {
    int32_t value = 0;
    const int32_t lookupKind = int32_t(kind);
    const bool found = simulated ? GetSimValue(elementText, lookupKind, value)
                                 : GetMonitorValue(elementText, lookupKind, value);
    // An element without a value is never lit. Without this test a closed contact would light on
    // the initial 0.
    if (!found) return false;
    auto previous = [&] {
        return simulated ? GetPreviousSimValue(elementText) : GetPreviousMonitorValue(elementText);
    };
    switch (kind) {
    case CellOpenContact:
        return value == 1;
    case CellClosedContact:
        return value == 0;
    case CellRisingContact:
        // An edge contact compares two samples: 1 now and 0 before lights a rising contact, 0 now
        // and 1 before a falling one. The previous value is fetched only when the current one
        // already fits.
        return value == 1 && previous() == 0;
    case CellFallingContact:
        return value == 0 && previous() == 1;
    default:
        return false;
    }
}

void CLadderCellPainter::DrawOperandValues(DrawContext& dc, const Rect& r, LadderOperandCell cell, bool hex,
                                           bool show, bool clearAfter) {
    const int32_t w = r.right - r.left;
    const int32_t h = 4 * w / 5;
    auto step = [&](bool simulated) {
        int32_t value = 0;
        if (show && !elementText.empty()) {
            // The lookup uses the box-middle kind whichever cell is drawn; the cell argument only
            // affects how the value is formatted.
            const bool found = simulated ? GetSimValue(elementText, int32_t(CellBoxMiddle), value)
                                         : GetMonitorValue(elementText, int32_t(CellBoxMiddle), value);
            if (found) {
                LadderValueMode mode;
                mode.wide = wideValues != 0;
                mode.floating = floatValues != 0;
                mode.hex = hex;
                mode.boxMnemonic = boxMnemonic;
                DrawValueText(dc, r.left + 1, r.top + 2 * h / 3,
                              OperandValueText(elementText, value, cell, mode));
            }
        }
        // Stands outside the lookup, so the flags are cleared at the element's end even when no
        // value was shown and do not carry over to the next element.
        if (clearAfter) {
            wideValues = 0;
            floatValues = 0;
        }
    };
    if (Monitoring()) step(false);
    if (Simulating()) step(true);
}

} // namespace qv
