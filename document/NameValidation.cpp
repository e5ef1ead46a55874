/*
 * Judges names typed for programs and device value tables, and the kind and range of a new table.
 * A check returns the name to use with message 0, or the message that refuses it, and leaves
 * showing it to the caller. The existing names are passed in, so a verdict holds only as long as
 * those lists are current.
 */
#include "document/NameValidation.h"

#include "core/controller/ModelFamilies.h"
#include "document/TableRangeCheck.h"
#include "platform/ByteString.h"

#include <algorithm>

namespace qv {

namespace {

bool Holds(const std::vector<std::string>& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

NameCheck Refused(int32_t messageId, std::string name, int32_t captionId = 0) {
    return {messageId, captionId, std::move(name)};
}

} // namespace

NameCheck CheckNewProgramTitle(std::string_view typed, bool projectOpen,
                               const std::vector<std::string>& titles) {
    // Trimmed before the comparison, so " Main " collides with an existing "Main" and the trimmed
    // form is what the caller gets back.
    std::string title = Trim(typed);
    if (title.empty()) return Refused(NameMessage::EnterProgramTitle, title, NameMessage::ErrorCaption);
    if (projectOpen && Holds(titles, title)) return Refused(NameMessage::ProgramTitleExists, title);
    return {0, 0, std::move(title)};
}

NameCheck CheckProgramTitle(std::string_view typed, bool projectOpen,
                            const std::vector<std::string>& titles) {
    // Kept as typed: an empty title is accepted here unless a program already has one, and " Main"
    // differs from "Main".
    std::string title(typed);
    if (projectOpen && Holds(titles, title)) return Refused(NameMessage::ProgramTitleExists, title);
    return {0, 0, std::move(title)};
}

NameCheck CheckTableName(std::string_view typed, const std::vector<std::string>& tableNames) {
    std::string name(typed);
    if (name.empty()) return Refused(NameMessage::TableNameEmpty, name);
    if (Holds(tableNames, name)) return Refused(NameMessage::TableNameExists, name);
    return {0, 0, std::move(name)};
}

int32_t NewTableKindCount(int32_t modelCode) {
    // W is the last entry of the kind list, so a count shorter by one is enough to hide it.
    return IsModelMV300(modelCode) ? kNewTableKindCount : kNewTableKindCount - 1;
}

int32_t NewTableKindOfIndex(int32_t index, int32_t modelCode) {
    // The order has to match the kind list shown to the user. Index 3 gives W for an MV300 model
    // and -1 for others.
    static constexpr int32_t kKinds[kNewTableKindCount] = {ValueTableKind::D, ValueTableKind::M,
                                                           ValueTableKind::S, ValueTableKind::W};
    if (index < 0 || index >= NewTableKindCount(modelCode)) return -1;
    return kKinds[index];
}

NewTableCheck CheckNewTable(std::string_view name, int32_t kindIndex, int32_t first, int32_t last,
                            const std::vector<std::string>& tableNames, const CControllerModel& model) {
    NewTableCheck check;
    check.name = std::string(name);
    // Filled in before the name is judged, so a refused name still comes back with its kind. The
    // name's faults are reported ahead of a bad range.
    check.kind = NewTableKindOfIndex(kindIndex, model.ModelCode());
    if (check.name.empty())
        check.messageId = NameMessage::TableNameEmpty;
    else if (Holds(tableNames, check.name))
        check.messageId = NameMessage::TableNameExists;
    else if (check.kind < 0 || !CheckTableRange(check.kind, first, last, model))
        check.messageId = NameMessage::RangeError;
    return check;
}

} // namespace qv
