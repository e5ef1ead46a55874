// Where a ladder cell lies on the screen and which draw style shows it.
#include "core/ladder/CLadderProgram.h"
#include "core/devices/DeviceCommentSource.h"
#include "core/ladder/LadderCellPainter.h"
#include "platform/ByteString.h"

namespace qv {

// The cell width is 73 pixels at zoom 1.0, rounded to the nearest pixel by adding 0.5 before the
// cast truncates. Zoom 1.5 gives 109.5 + 0.5, so 110.
int32_t LadderCellWidth(double zoom) {
    return int32_t(73.0 * zoom + 0.5);
}

// Only the cell size follows the zoom here; the top is taken from row.yPosition as it stands. A
// row without an owner program counts as one with comments off.
Rect CLadderCell::GetCellRect(const CLadderRow& row, double zoom) const {
    const int32_t w = LadderCellWidth(zoom);
    Rect rect;
    if (column < 0) {
        // The label column is 1.3 cells wide.
        rect.left = 0;
        rect.right = int32_t(w * 1.3 + 1);
    } else {
        // At w = 73, column 0 starts at 95 and ends at 169, while column 1 starts at 168. The
        // extra pixel in the right edge makes neighbours share their border.
        rect.left = int32_t((column + 1.3) * w + 0.5);
        rect.right = rect.left + w + 1;
    }
    const bool comments = row.ownerProgram && row.ownerProgram->commentDisplayFlags[0] != 0;
    // Integer division: w = 73 gives h = 58, so the cell is 59 high, or 117 when the comment part
    // doubles it.
    const int32_t h = 4 * w / 5;
    rect.top = row.yPosition;
    rect.bottom = rect.top + 1 + (comments ? 2 * h : h);
    return rect;
}

namespace {

// M and D devices from 8000 on and every W device are special devices, whose
// notes come from the special-device store.
bool IsSpecialDevice(const std::string& device) {
    if (device.empty()) return false;
    if (device[0] == 'W') return true;
    // M8000 and D8123 pass, D7999 does not. The number is whatever follows the first letter.
    return (device[0] == 'M' || device[0] == 'D') && AtoI(device.substr(1)) >= 8000;
}

} // namespace

// Works out the rectangle, the comment and the style, fills the painter's two text slots and only
// then calls DrawCell, which takes no texts of its own.
void CLadderCell::Paint(DrawContext& dc, LadderCellPainter& painter, const CLadderRow& row,
                        const DeviceCommentSource* projectComments,
                        const DeviceCommentSource* specialComments) const {
    const Rect rect = GetCellRect(row, painter.ZoomFactor());
    const std::string device = CLadderRow::GetFirstDeviceOperand(text);
    const bool showComment = row.ownerProgram && row.ownerProgram->commentDisplayFlags[0] != 0;
    std::string comment;
    if (showComment) {
        // The project's comment wins; the special-device store is asked only when the project gave
        // nothing. Either source may be null.
        if (projectComments) comment = projectComments->GetComment(device);
        if (comment.empty() && specialComments && IsSpecialDevice(device))
            comment = specialComments->GetComment(device);
    }

    LadderDrawStyle style = LadderDrawStyle::Empty;
    switch (kind) {
    case CellEmpty:
        style = LadderDrawStyle::Empty;
        break;
    case CellHorizontalLine:
        style = LadderDrawStyle::HorizontalLine;
        break;
    case CellLabel:
        style = LadderDrawStyle::Label;
        break;
    case CellOpenContact:
        style = LadderDrawStyle::OpenContact;
        break;
    case CellClosedContact:
        style = LadderDrawStyle::ClosedContact;
        break;
    case CellRisingContact:
        style = LadderDrawStyle::RisingContact;
        break;
    case CellFallingContact:
        style = LadderDrawStyle::FallingContact;
        break;
    case CellInverter:
        style = LadderDrawStyle::Inverter;
        break;
    case CellCompareHead:
        style = LadderDrawStyle::CompareHead;
        break;
    case CellCompareMiddle:
        style = LadderDrawStyle::CompareMiddle;
        break;
    case CellCompareEnd:
        // An end cell closes the shape only when isLast is 1; otherwise it is drawn as one more
        // middle part, so the box or comparison stays open to the right.
        style = isLast == 1 ? LadderDrawStyle::CompareEnd : LadderDrawStyle::CompareMiddle;
        break;
    case CellCoil:
        style = LadderDrawStyle::Coil;
        break;
    case CellInvertedCoil:
        style = LadderDrawStyle::InvertedCoil;
        break;
    case CellBoxHead:
        style = LadderDrawStyle::BoxHead;
        break;
    case CellBoxMiddle:
        style = LadderDrawStyle::BoxMiddle;
        break;
    case CellBoxEnd:
        style = isLast == 1 ? LadderDrawStyle::BoxEnd : LadderDrawStyle::BoxMiddle;
        break;
    case CellSingleInstruction:
        style = LadderDrawStyle::SingleInstruction;
        break;
    case CellEnd:
        style = LadderDrawStyle::End;
        break;
    case CellConnector:
        style = LadderDrawStyle::Connector;
        break;
    default:
        // Leaves before the painter's text slots are touched, so nothing is drawn.
        return; // no style draws an unknown kind
    }
    // The slots live in the painter and outlast the cell. A kind without text has to clear them,
    // or the text of the cell painted before would still be there.
    switch (kind) {
    case CellEmpty:
    case CellHorizontalLine:
    case CellInverter:
        painter.elementText.clear();
        painter.commentText.clear();
        break;
    case CellEnd:
        painter.commentText.clear(); // the END style keeps its own text
        break;
    case CellConnector:
        painter.elementText = text;
        painter.commentText.clear();
        break;
    default:
        painter.elementText = text;
        painter.commentText = comment;
        break;
    }
    painter.DrawCell(style, dc, rect, selected != 0, showComment, painter.MonitorDisplayFlag());
}

} // namespace qv
