/*
 * Translates between menu commands and module kinds through one table, searched in both
 * directions, and sorts kinds and model families into the groups that the order rules and popup
 * menus work with.
 */
#include "params/ModuleInsertCommands.h"

#include <iterator>

namespace qv {

namespace {

struct KindCommand {
    int32_t kind;
    uint32_t command;
};

// Kinds and commands must each stay unique, because both searches return the first match; command
// 32976, for example, gives kind 10. The assertion below fixes the row count, so adding or
// removing a row means changing it too.
constexpr KindCommand kInsertCommands[] = {
    {0, 32889},   {1, 32890},   {2, 32891},   {3, 32892},   {5, 32894},   {6, 32895},   {8, 32897},
    {10, 32976},  {11, 32977},  {12, 32975},  {13, 32978},  {14, 32979},  {15, 32901},  {30, 32900},
    {31, 32896},  {32, 32990},  {33, 32991},  {34, 32994},  {40, 32899},  {50, 32898},  {100, 33006},
    {101, 33007}, {102, 33008}, {103, 33009}, {104, 33011}, {105, 33023}, {106, 33024}, {107, 33019},
    {108, 33018}, {109, 33025}, {110, 33016}, {111, 33015}, {112, 33028}, {113, 33017}, {114, 33014},
    {115, 33010}, {116, 33026}, {200, 33029}, {201, 33032}, {202, 33033}, {203, 33034}, {204, 33027},
    {220, 33030}, {240, 33031},
};
static_assert(std::size(kInsertCommands) == 44);

} // namespace

int32_t ModuleKindOfCommand(uint32_t command) {
    for (const KindCommand& row : kInsertCommands)
        if (row.command == command) return row.kind;
    return -1;
}

uint32_t InsertCommandOfKind(int32_t kind) {
    for (const KindCommand& row : kInsertCommands)
        if (row.kind == kind) return row.command;
    return 0;
}

int32_t ModuleSeriesOf(int32_t kind) {
    // The lower bound keeps -1, the answer for an unknown command, out of the first series.
    if (kind >= 0 && kind < 10) return 2;
    if (kind >= 10 && kind < 100) return 3;
    return 0;
}

int32_t ModuleMenuOfFamily(int32_t family) {
    return family >= 3 && family <= 5 ? kModuleMenuLarge : kModuleMenuSmall;
}

} // namespace qv
