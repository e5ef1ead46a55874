#pragma once
// The high-speed counter wizard: the values of its two pages, the rules of
// the comparison page's fields and the up to seven networks it writes.
#include "core/controller/ControllerModel.h"
#include "wizards/GeneratedNetwork.h"

#include <string>

namespace qv::wizards {

// Output kinds of the compare networks, by list index.
enum HscOutputKind { HscOutputY = 0, HscOutputM = 1, HscOutputS = 2 };

struct HscCompare {
    bool enabled = false;
    std::string condition = "LD X0";
    std::string value = "K0";       // DHSZ: the first value
    std::string secondValue = "K0"; // DHSZ only
    int outputKind = HscOutputY;
    int outputNumber = 0; // Y: decimal digits read as octal (17 is Y17)
};

struct HscSettings {
    std::string counter = "C235";
    std::string setValue = "K0";
    std::string startCondition = "LD M0";
    bool preset = false;
    int presetValue = 0;
    std::string presetCondition = "LD M0";
    bool up = true;
    std::string upCondition = "LD M0";
    bool down = false;
    std::string downCondition = "LD M0";
    HscCompare dhscs, dhscr, dhsz;
};

// In order, each when its box is ticked: DMOV preset, RST of the direction
// flag (count up), SET of it (count down), always the counter coil, DHSCS,
// DHSCR, DHSZ.
WizardNetworks BuildHscNetworks(const HscSettings& settings);

// The direction flag of a counter: M8 followed by the counter's number
// (C235 gives M8235).
std::string HscDirectionFlag(const std::string& counter);

// A compare operand from the page's lists: kinds 0-5 are "K", "H", "D", "T",
// "C", "Z" followed by the value; kinds 6-9 bit groups of X, Y, M, S ("K",
// the count, the letter, the value); then the index suffix; upper-cased.
std::string HscCompareOperand(int kind, int groupCount, const std::string& value, const std::string& suffix);

// The statement that tests a typed compare value of a field (0 DHSCS, 1
// DHSCR, 2 DHSZ first, 3 DHSZ second): the kind's prefix (a group of one for
// the bit kinds) and the text, inside a statement on C235 and Y0.
std::string HscCompareTestStatement(int field, int kind, const std::string& value);

// The numbers an output kind takes on the family (Y in octal digits).
struct HscOutputRange {
    int32_t low, high;
};
HscOutputRange HscOutputNumberRange(int kind, int modelFamily, const DeviceRanges& ranges);

// The output number after an edit: clamped to the kind's range on the family
// (Y to 0-377 and back to the number before the edit on a digit 8 or 9).
int HscOutputNumberAfterEdit(int kind, long long typed, int previous, int modelFamily,
                             const DeviceRanges& ranges);

} // namespace qv::wizards
