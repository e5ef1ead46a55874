#pragma once
// What the project file fills in the document: the programs, the comments,
// the aliases, texts, parameters and I/O allocation. Kept apart from the
// rest of the document so that a file is read into a fresh copy and handed
// over whole, or not at all.
#include "core/controller/ExpansionModule.h"
#include "document/CDeviceCommentStore.h"
#include "document/ControllerParameters.h"
#include "document/PLabelAlias.h"
#include "document/ProgramEntry.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qv {

inline constexpr size_t kDocumentTextCount = 130;
inline constexpr size_t kMaxTitleBytes = 99;
inline constexpr size_t kMaxDescriptionBytes = 999;
inline constexpr size_t kMaxDocumentTextBytes = 99;

// The I/O allocation's three further settings, in the order the document
// keeps them.
struct IoAllocationSettings {
    int32_t setting1 = 0;
    int32_t setting2 = 1;
    int32_t setting3 = 1;

    bool operator==(const IoAllocationSettings&) const = default;
};

struct ProjectContent {
    ProjectContent() : comments(std::make_unique<CDeviceCommentStore>()) {}
    ProjectContent(ProjectContent&&) = default;
    ProjectContent& operator=(ProjectContent&&) = default;

    std::vector<ProgramEntry> programs;
    int32_t activeProgramIndex = -1;
    std::vector<PLabelAlias> aliases;
    std::string timestamp;
    std::string title;
    std::string description;
    std::vector<std::string> latchRanges;
    std::array<std::string, kDocumentTextCount> documentTexts;
    ControllerParameters parameters;
    std::vector<ExpansionModule> modules;
    int32_t inputEnd = 0;
    int32_t outputEnd = 0;
    IoAllocationSettings ioSettings;
    int32_t programCapacity = 0;
    int32_t commentCapacity = 0;
    std::unique_ptr<CDeviceCommentStore> comments;
};

} // namespace qv
