/*
 * Turns check records into text lines one for one and in order, so an index fits both lists.
 */
#include "compile/CheckErrorTexts.h"

#include "core/services/CResTextService.h"

namespace qv {

std::vector<std::string> CheckErrorTexts(const std::vector<CheckError>& errors) {
    std::vector<std::string> texts;
    CResTextService* service = CResTextService::Instance();
    // Repeated codes are not merged; no records give an empty list.
    for (const CheckError& error : errors)
        texts.push_back(service ? service->FindBooleanErrStr(error.code) : std::to_string(error.code));
    return texts;
}

} // namespace qv
