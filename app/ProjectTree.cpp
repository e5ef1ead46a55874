/*
 * Builds the project tree as a flat list in which each item names its parent by item data, and
 * answers from that data which menu an item gets and where a dropped program lands. The fixed
 * branches are added first, so that tables and programs find their parents already listed.
 */
#include "app/ProjectTree.h"

#include "core/services/ResourceStrings.h"
#include "document/ProjectPartTexts.h"

namespace qv {

ProjectTreeContent BuildProjectTreeContent(const std::vector<std::string>& programNames,
                                           const std::vector<std::string>& tableNames) {
    ProjectTreeContent tree;
    auto add = [&tree](std::string text, int32_t data, int32_t parent, bool expanded = false) {
        tree.items.push_back({std::move(text), data, parent, expanded});
    };
    add(ResourceString(ProjectPartText::Project), TreeData::Root, TreeData::None, true);
    add(ResourceString(ProjectPartText::Programs), TreeData::ProgramBranch, TreeData::Root,
        !programNames.empty());
    add(ResourceString(ProjectPartText::Parameters), TreeData::Parameters, TreeData::Root);
    add(ResourceString(ProjectPartText::Comments), TreeData::Comments, TreeData::Root);
    add(ResourceString(ProjectPartText::DeviceMemory), TreeData::ElementBranch, TreeData::Root, true);
    // Names beyond the range get no item. Table data ends at 4999, so 2499 tables fit; program
    // data ends at 1999, so 1998 programs fit, and one more would get 2000, the data of the
    // parameters item.
    const int32_t maxTables = TreeData::LastElementTable - TreeData::FirstElementTable + 1;
    for (size_t i = 0; i < tableNames.size() && int32_t(i) < maxTables; ++i)
        add(tableNames[i], TreeData::FirstElementTable + int32_t(i), TreeData::ElementBranch);
    const int32_t maxPrograms = TreeData::LastProgram - TreeData::FirstProgram + 1;
    for (size_t i = 0; i < programNames.size() && int32_t(i) < maxPrograms; ++i)
        add(programNames[i], TreeData::FirstProgram + int32_t(i), TreeData::ProgramBranch);
    if (!programNames.empty()) tree.caretData = TreeData::FirstProgram;
    return tree;
}

int32_t TreeContextMenuFor(int32_t data) {
    if (IsProgramItem(data)) return 132;
    if (data == TreeData::Comments) return 272;
    if (data == TreeData::ElementBranch || IsElementTableItem(data)) return 216;
    return 0;
}

// The result is the insert position after the moved program has been taken out. From 4 onto 1
// gives 2; from 1 onto 4 gives 4, because the target has slid to 3 by then.
int32_t ProgramDropPosition(int32_t from, int32_t onto, int32_t count) {
    if (from == onto || from < 0 || onto < 0 || from >= count || onto >= count) return -1;
    // Moving up lands after the target; moving down the target slides up one.
    return onto < from ? onto + 1 : onto;
}

} // namespace qv
