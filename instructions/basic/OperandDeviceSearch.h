#pragma once
// Find by device for the elements with operands: an element is found when
// the text is one of its operands or a device that an operand stands for
// (D100 in D100V1), or one of the further devices that its operands occupy
// (the upper word of a 32-bit operand, the later bits of a bit group).
#include "core/element/CElement.h"

#include <initializer_list>
#include <string>

namespace qv {

int32_t MatchOperandDevice(CElement& element, const std::string& text,
                           std::initializer_list<const std::string*> operands);

} // namespace qv
