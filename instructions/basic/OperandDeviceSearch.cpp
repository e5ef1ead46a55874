/*
 * Compares the operands themselves first and collects the element's devices only if none fits. Of
 * the two collected lists only the second is searched.
 */
#include "instructions/basic/OperandDeviceSearch.h"

#include "core/statement/OperandCoversDevice.h"

#include <algorithm>

namespace qv {

int32_t MatchOperandDevice(CElement& element, const std::string& text,
                           std::initializer_list<const std::string*> operands) {
    // The pointers are dereferenced unchecked, so none may be null.
    for (const std::string* operand : operands)
        if (*operand == text || OperandCoversDevice(text, *operand)) return 1;
    std::vector<std::string> first, second;
    element.CollectDevices(first, second);
    return std::find(second.begin(), second.end(), text) != second.end() ? 1 : 0;
}

} // namespace qv
