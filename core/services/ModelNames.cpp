/*
 * Maps between model codes and display names by asking the text service for each code; without a
 * service instance the lookup gives null and the name is empty.
 */
#include "core/services/ModelNames.h"

#include "core/services/CResTextService.h"

namespace qv {

const ControllerModelRecord* FindControllerModelByName(std::string_view name) {
    CResTextService* texts = CResTextService::Instance();
    if (!texts) return nullptr;
    for (const auto& r : ControllerModelTable)
        if (texts->FindModelTypeStr(r.modelCode) == name) return &r;
    return nullptr;
}

std::string ModelNameOfCode(int32_t modelCode) {
    CResTextService* texts = CResTextService::Instance();
    return texts ? texts->FindModelTypeStr(modelCode) : std::string();
}

} // namespace qv
