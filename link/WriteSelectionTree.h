#pragma once
// The check-box tree of the write-selection dialog, without the dialog: the
// project's parts with the programs and the element-memory tables below
// their branches, how a tick spreads from a branch to the items below it,
// and how OK turns the ticks into the write selection.
//
// Every item is known by its item data, never by its position or text:
// the root 0, the program branch 1 with program i at 2 + i, the parameters
// 2000, the comments 2100, the document texts 2200, the element-memory
// branch 2500 with table j at 2501 + j.
#include "link/WriteSelection.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qv {

namespace WriteItem {
enum : int32_t {
    Project = 0,
    Programs = 1,
    FirstProgram = 2,
    Parameters = 2000,
    Comments = 2100,
    Documents = 2200,
    ElementMemory = 2500,
    FirstTable = 2501
};
}

inline constexpr int32_t kProgramsRequiredText = 62767; // "QH机型必须写程序!\r\n请选择程序!"
inline constexpr int32_t kNothingToWriteText = 62713;   // "必须至少选择一项!"
// kProgramsRequiredText naming the project's model: "%s机型必须写程序!..."
inline constexpr int32_t kModelProgramsRequiredText = 64525;

struct WriteSelectionItem {
    int32_t data = 0;
    std::string label; // the branch names of the display language, the program and table names
    bool ticked = false;
    int32_t parent = -1; // the data of the item above; -1 for the root
};

class WriteSelectionTree {
public:
    // The root (the project); below it the program branch (ticked) with the
    // programs (ticked), the parameters (families 0 and 1), the comments, the
    // file registers (families 0 and 1) and the element-memory branch with
    // the tables; all unticked but the programs. The branches carry the
    // names of the display language (ProjectPartText).
    WriteSelectionTree(int32_t family, const std::vector<std::string>& programNames,
                       const std::vector<std::string>& tableNames);

    // In tree order, each item after the one above it.
    const std::vector<WriteSelectionItem>& Items() const { return m_items; }
    bool Has(int32_t data) const;
    bool IsTicked(int32_t data) const;

    // The user set an item's box. The root, the program branch and the element-memory branch
    // take every item below them along when their box differs from the
    // state the tree last gave them (a click on the label leaves the ticks
    // set one by one since); the root's change also becomes the remembered
    // state of the two branches. Any other item changes only itself.
    void SetTicked(int32_t data, bool ticked);

    // OK: the ticks become the selection. tables are the main frame's
    // element-memory tables, copied as ticked. Returns 0; 62767 when a
    // family 2-5 project has no program ticked (only the program list and
    // flag were rewritten then); 62713 when no part is to be written.
    int32_t Accept(WriteSelection& selection, const std::vector<DeviceValueTable>& tables) const;

private:
    WriteSelectionItem* Find(int32_t data);
    const WriteSelectionItem* Find(int32_t data) const;
    // Sets every item below data, at any depth.
    void TickBelow(int32_t data, bool ticked);
    bool IsBelow(const WriteSelectionItem& item, int32_t data) const;

    int32_t m_family = 0;
    std::vector<WriteSelectionItem> m_items;
    bool m_rootState = false;
    bool m_programsState = true;
    bool m_tablesState = false;
};

} // namespace qv
