#pragma once
// The element-memory tables carried to and from the controller within the
// Write and Read commands: the table list (count word 0xF08E and up to four
// headers from 0xF090) in the data area, and each table's device values by
// the device-address map (ElementMemoryMap.h).
//
// Both pass the password gate first (levels 1-3, or a stored level while the
// document has not unlocked the controller), run on a worker thread and
// report progress as values. They return 1, or 0 with the reason in the
// document's error text, which the calling command shows.
#include "document/DeviceValueTable.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace qv {

struct ControllerReadTexts;
class OnlineState;
class ProjectDocument;
class TransferPrompt;
class TransferProgress;

inline constexpr int32_t kElementWriteCaption = 62814;   // "写软元件内存"
inline constexpr int32_t kElementReadCaption = 62815;    // "读软元件内存"
inline constexpr int32_t kTooManyTablesText = 62816;     // "最多只能写4条软元件内存!"
inline constexpr int32_t kBadControllerDataText = 62817; // "下位机数据错误!"
inline constexpr int32_t kNoWRegistersText = 62907;      // the controller has no W registers

// Writes the tables (at most four) and then their count; an empty list
// leaves the controller with no tables. The controller's version is shown in
// status pane 7 and decides whether W tables may go (family 5, or families 0
// and 1 from version 2.3); everything is refused before the first write.
// The model family is the online state's.
int32_t WriteElementTables(ProjectDocument& document, OnlineState& online,
                           const std::vector<DeviceValueTable>& tables, TransferPrompt& prompt,
                           TransferProgress& progress);

// Reads the controller's tables with their values. On success tables holds
// them, to replace the main frame's; it stays empty when the controller's
// list ends in a header of no known kind (the main frame keeps its tables
// then). A range the family does not allow fails the read (62817). The
// tables' names are decoded as ReadCommentsFromPlc's texts are ('together'
// too: it points to 'tables' then, which must outlive it).
int32_t ReadElementTables(ProjectDocument& document, OnlineState& online, TransferPrompt& prompt,
                          TransferProgress& progress, std::optional<std::vector<DeviceValueTable>>& tables,
                          ControllerReadTexts* together = nullptr);

} // namespace qv
