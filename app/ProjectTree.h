#pragma once
// The project tree's content. Every item is known by its item data: the
// handlers of the main frame test ranges of it, and the tree is rebuilt from
// the project rather than edited item by item, so the program items are
// always the children of the program branch in list order with data
// 2 + position.
#include <cstdint>
#include <string>
#include <vector>

namespace qv {

namespace TreeData {
enum : int32_t {
    None = -1,
    Root = 0,
    ProgramBranch = 1,
    FirstProgram = 2,
    LastProgram = 1999,
    Parameters = 2000,
    LastParameters = 2099,
    Comments = 2100,
    ElementBranch = 2500,
    FirstElementTable = 2501,
    LastElementTable = 4999,
};
}

inline bool IsProgramItem(int32_t data) {
    return data >= TreeData::FirstProgram && data <= TreeData::LastProgram;
}
inline bool IsElementTableItem(int32_t data) {
    return data >= TreeData::FirstElementTable && data <= TreeData::LastElementTable;
}

struct ProjectTreeItem {
    std::string text;
    int32_t data = 0;
    int32_t parentData = TreeData::None; // None for the root
    bool expanded = false;

    bool operator==(const ProjectTreeItem&) const = default;
};

// The items in insertion order (parents before children). Without a project
// the tree is empty.
struct ProjectTreeContent {
    std::vector<ProjectTreeItem> items;
    int32_t caretData = TreeData::None;
};

// The skeleton, its branches named in the display language, with the
// element-memory tables, and the programs under the program branch (the
// branch expanded, the first program the caret item) when there are any.
ProjectTreeContent BuildProjectTreeContent(const std::vector<std::string>& programNames,
                                           const std::vector<std::string>& tableNames);

// The context menu of an item: 132 for a program, 272 for the comments, 216
// for the element-memory branch and its tables, 0 for none.
int32_t TreeContextMenuFor(int32_t data);

// Where a program dragged from list position 'from' and dropped on the
// program at position 'onto' ends: directly after the target. Returns the
// new position of the moved program, or -1 when nothing moves (the same
// program, or a position outside count).
int32_t ProgramDropPosition(int32_t from, int32_t onto, int32_t count);

} // namespace qv
