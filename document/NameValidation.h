#pragma once
// The rules for the names given to programs and device value tables: program
// titles are unique among the project's programs, table names among its
// device value tables; names are compared byte for byte, letter case
// included.
#include "core/controller/ControllerModel.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

namespace NameMessage {
enum : int32_t {
    EnterProgramTitle = 61655, // shown with caption ErrorCaption
    ErrorCaption = 61633,
    ProgramTitleExists = 62800,
    TableNameExists = 62811,
    RangeError = 62812,
    TableNameEmpty = 62813,
};
}

// The verdict on a name: accepted when messageId is 0, else the message that
// refuses it (and its caption, 0 for none). name is the name as it is used.
struct NameCheck {
    int32_t messageId = 0;
    int32_t captionId = 0;
    std::string name;

    bool Accepted() const { return messageId == 0; }
};

// The title of a new program: trimmed, not empty, and, with a project open,
// no program's title.
NameCheck CheckNewProgramTitle(std::string_view typed, bool projectOpen,
                               const std::vector<std::string>& titles);

// The title of an imported or renamed program, as typed (neither trimmed nor
// required): with a project open, no program's title, the renamed program's
// own included.
NameCheck CheckProgramTitle(std::string_view typed, bool projectOpen, const std::vector<std::string>& titles);

// The name of an imported or renamed device value table: not empty and no
// table's name.
NameCheck CheckTableName(std::string_view typed, const std::vector<std::string>& tableNames);

// The kinds a new device value table may have, by their index in the kind
// list: D, M, S, and W for MV300 models only.
inline constexpr int32_t kNewTableKindCount = 4;
int32_t NewTableKindCount(int32_t modelCode);
// The device kind of an entry of the kind list, -1 for no entry.
int32_t NewTableKindOfIndex(int32_t index, int32_t modelCode);

struct NewTableCheck : NameCheck {
    int32_t kind = -1;
};

// A new device value table: a name (not empty, no table's), an entry of the
// kind list and a range that the model's family allows (CheckTableRange).
NewTableCheck CheckNewTable(std::string_view name, int32_t kindIndex, int32_t first, int32_t last,
                            const std::vector<std::string>& tableNames, const CControllerModel& model);

} // namespace qv
