#include "print/HeaderFooterText.h"

#include "core/services/CResTextService.h"
#include "core/services/ResourceStrings.h"
#include "document/PrintSettings.h"
#include "platform/ByteString.h"
#include "platform/CodePage.h"

#include <ctime>
#include <utility>

namespace qv {
namespace {

// The page-number field of the slot texts ("页码#").
constexpr int32_t kPageNumberFieldText = 61682;

// The file name of a path, with its characters: the save writes the slot
// in the project's code page and asks first about a character it lacks.
std::string ProjectFileName(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

HeaderFooterSources TodaysHeaderFooterSources(int32_t modelCode, std::string projectPath) {
    HeaderFooterSources sources;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    sources.year = local.tm_year + 1900;
    sources.month = local.tm_mon + 1;
    sources.day = local.tm_mday;
    sources.modelCode = modelCode;
    sources.projectPath = std::move(projectPath);
    return sources;
}

std::string GetHeaderFooterText(int32_t kind, const HeaderFooterSources& sources) {
    switch (kind) {
    case PrintSlotKind::Date:
        return Format("%d/%d/%d", sources.year, sources.month, sources.day);
    case PrintSlotKind::PageNumber:
        return CutSlotText(ResourceString(kPageNumberFieldText));
    case PrintSlotKind::Model: {
        const CResTextService* texts = CResTextService::Instance();
        return texts ? CutSlotText(texts->FindModelTypeStr(sources.modelCode)) : std::string();
    }
    case PrintSlotKind::ProjectName:
        return CutSlotText(ProjectFileName(sources.projectPath));
    default:
        return {};
    }
}

bool IsPageNumberFieldText(std::string_view text) {
    return IsResourceStringOfAnyLanguage(text, kPageNumberFieldText);
}

std::string CutSlotText(std::string_view text) {
    return std::string(text.substr(0, FitToByteLength(text, kMaxPrintSlotTextBytes)));
}

} // namespace qv
