/*
 * Works out the rectangles in which operand texts can be clicked and answers the hits on them. The
 * line functions give the height an area is centred on, and the matching hit function turns a
 * point inside that area into the place of the edit.
 */
#include "core/element/OperandArea.h"

#include "core/element/ElementEnvironment.h"

namespace qv {
namespace {

ViewRect AreaAround(int32_t left, int32_t right, int32_t lineY) {
    const int32_t half = Environment().OperandTextHeight() / 2;
    return ViewRect{left, lineY - half - 1, right, lineY + half + 1};
}

int32_t MeasuredWidth(const std::string& text) {
    return Environment().OperandTextWidth(text.empty() ? "AB" : text);
}

} // namespace

ViewRect LeftOperandArea(const std::string& text, int32_t boxLeft, int32_t lineY) {
    const int32_t right = boxLeft - 15;
    return AreaAround(right - MeasuredWidth(text), right, lineY);
}

ViewRect RightOperandArea(const std::string& text, int32_t boxRight, int32_t lineY) {
    const int32_t left = boxRight + 15;
    return AreaAround(left, left + MeasuredWidth(text), lineY);
}

int32_t HitLeftOperand(ViewPoint point, const ViewRect& area, int32_t operandRole, ViewPoint& editPosition,
                       int32_t& editWidth, int32_t& role) {
    if (!area.Contains(point)) return 0;
    // Anchored at the right, the edit can start left of a narrow area: a right edge of 200 puts it
    // at 114.
    editPosition = {area.right - kOperandEditWidth, area.top};
    editWidth = kOperandEditWidth;
    role = operandRole;
    return 1;
}

int32_t HitRightOperand(ViewPoint point, const ViewRect& area, int32_t operandRole, ViewPoint& editPosition,
                        int32_t& editWidth, int32_t& role) {
    if (!area.Contains(point)) return 0;
    editPosition = {area.left, area.top};
    editWidth = kOperandEditWidth;
    role = operandRole;
    return 1;
}

int32_t LowerOperandLine(int32_t y, int32_t height, bool commentsShown) {
    // The height includes the 60-pixel comment band when shown: for height 120 the line is y +
    // 100, without the band y + 80.
    return commentsShown ? y + 60 + (2 * height - 120) / 3 : y + 2 * height / 3;
}

int32_t MiddleOperandLine(int32_t y, int32_t height, bool commentsShown) {
    return commentsShown ? y + 60 + (height - 60) / 2 : y + height / 2;
}

} // namespace qv
