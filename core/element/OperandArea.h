#pragma once
// Where an operand text beside an element's box can be clicked, so that the
// FBD view opens its in-place edit over it. The area is as wide as the text
// in the view's operand font ("AB" for an empty text, so that an operand not
// yet entered can still be clicked), one pixel above and below the text, and
// centred on the operand's line, 15 pixels away from the box.
#include "core/element/ViewGeometry.h"

#include <cstdint>
#include <string>

namespace qv {

// The width of the in-place operand edit.
inline constexpr int32_t kOperandEditWidth = 86;

// An operand text right-aligned left of the box edge boxLeft.
ViewRect LeftOperandArea(const std::string& text, int32_t boxLeft, int32_t lineY);
// An operand text left-aligned right of the box edge boxRight.
ViewRect RightOperandArea(const std::string& text, int32_t boxRight, int32_t lineY);

// The hit answer of HitTestOperand: 1 with the edit placed over the area (its
// right edge on the area's right edge for a left operand, its left edge on
// the area's left edge for a right operand) and the operand's role; 0 and
// nothing written when the point lies outside.
int32_t HitLeftOperand(ViewPoint point, const ViewRect& area, int32_t operandRole, ViewPoint& editPosition,
                       int32_t& editWidth, int32_t& role);
int32_t HitRightOperand(ViewPoint point, const ViewRect& area, int32_t operandRole, ViewPoint& editPosition,
                        int32_t& editWidth, int32_t& role);

// The operand lines of the basic element boxes, with h = m_height: two thirds
// of the box height (the operand row under an enable row) and half of it (a
// box whose only row is its operand). The comment band, when shown, is above
// the box.
int32_t LowerOperandLine(int32_t y, int32_t height, bool commentsShown);
int32_t MiddleOperandLine(int32_t y, int32_t height, bool commentsShown);

} // namespace qv
