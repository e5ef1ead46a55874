#include "editors/ladder/ui/LadderToolCursor.h"

namespace qv {

namespace {

// Cursor resources of the element and comment tools.
enum : int32_t {
    kFirstElementCursor = 165,
    kLastElementCursor = 180,
    kVerticalLinkCursor = 169,
    kRemoveLinkCursor = 170,
    kHorizontalLineCursor = 173,
    kInstructionCursor = 175,
    kElementCommentCursor = 158,
    kBlockCommentCursor = 159,
    kOutputCommentCursor = 160,
};

} // namespace

Qt::CursorShape ToolCursorShape(int32_t resource) {
    switch (resource) {
    case kVerticalLinkCursor:
        return Qt::SplitVCursor;
    case kRemoveLinkCursor:
        return Qt::ForbiddenCursor;
    case kHorizontalLineCursor:
        return Qt::SplitHCursor;
    case kInstructionCursor:
        return Qt::PointingHandCursor;
    case kElementCommentCursor:
    case kOutputCommentCursor:
    case kBlockCommentCursor:
        return Qt::IBeamCursor;
    default:
        // Contacts, coils, parallel contacts and the inverter place an
        // element at the clicked cell.
        if (resource >= kFirstElementCursor && resource <= kLastElementCursor) return Qt::CrossCursor;
        return Qt::ArrowCursor;
    }
}

} // namespace qv
