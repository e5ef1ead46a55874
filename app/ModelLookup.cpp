/*
 * Gets a display name for a model code from the text service, and a code for a name by comparing
 * it with the display names along the model table.
 */
#include "app/ModelLookup.h"

#include "core/controller/ControllerModelTable.h"
#include "core/services/CResTextService.h"

namespace qv {

namespace {

std::string TrimBlanks(const std::string& text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

} // namespace

std::string ModelDisplayName(int32_t modelCode) {
    CResTextService* service = CResTextService::Instance();
    return service ? service->FindModelTypeStr(modelCode) : std::string();
}

int32_t FindModelCodeByName(const std::string& name) {
    const std::string wanted = TrimBlanks(name);
    // A blank name would otherwise match the first model whose display name is empty, as all are
    // when there is no text service.
    if (wanted.empty()) return -1;
    for (const ControllerModelRecord& record : ControllerModelTable)
        if (TrimBlanks(ModelDisplayName(record.modelCode)) == wanted) return record.modelCode;
    return -1;
}

} // namespace qv
