#pragma once
// The library's text tables. Each is built on first use and lives for the
// life of the process.
#include "glossia/TextTable.h"

namespace glossia {

const TextTable& StringTable();       // numbered messages and labels
const TextTable& GroupNameTable();    // instruction groups 0-20
const TextTable& DescriptionTable();  // instruction descriptions by code
const TextTable& TipTable();          // instruction format texts by code
const TextTable& LadderErrorTable();  // ladder check and edit errors
const TextTable& BooleanErrorTable(); // IL check errors
const TextTable& SfcErrorTable();     // SFC check errors
const TextTable& ModelNameTable();    // controller model names by model code
const TextTable& DialogTextTable();   // dialog captions and control texts
const TextTable& OperandTextTable();  // operand descriptions by operand row

// The key of a dialog's control text in DialogTextTable.
constexpr int32_t DialogTextKey(int32_t dialog, int32_t control) {
    return int32_t((uint32_t(dialog) << 16) | (uint32_t(control) & 0xFFFFu));
}

} // namespace glossia
