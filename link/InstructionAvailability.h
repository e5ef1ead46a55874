#pragma once
// Which compiled statements the connected controller can execute. Older
// controllers lack the pulse comparison contacts (with ICIR and IRGR) and a
// group of floating-point instructions; the program write asks these checks
// before its first frame and refuses the write at the first statement that
// fails (62828 for the comparison group, 62859 for the floating-point group).
//
// Every check takes what it reads of the controller as values, so that a
// worker thread can run it on a snapshot of the online state.
#include "core/program/TextEntry.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace qv {

// The controller as the connect dialog and the write command read it: the
// model family (0-5), the version word (register 0x627A) and the firmware
// version word (register 0x6477).
struct ControllerVersions {
    int32_t family = 0;
    int32_t version = 0;
    int32_t firmware = 0;
};

// 1 when the statement's mnemonic is one of the pulse comparison contacts,
// ICIR or IRGR and the controller does not execute it: only MV200 from
// version 19 (18 with firmware 1830 or later) and MV300 from version 20 (19
// with firmware 1930 or later) do. 0 for every other statement.
int32_t IsCompareInstrRefused(std::string_view statement, const ControllerVersions& controller);

// 1 when the statement's mnemonic belongs to the floating-point group that old
// controllers lack. Whether the controller is old is NeedsFloatCheck's answer.
int32_t IsFloatInstrRefused(std::string_view statement);

// The controllers that lack the floating-point group: QH below version 15,
// and families 0 and 1 below version 20.
bool NeedsFloatCheck(const ControllerVersions& controller);

// Run the statement checks over every entry of a step list in order (comment
// and label entries included; they never match) and answer true at the first
// refused one.
bool UsesCompareContacts(const std::vector<TextEntry>& steps, const ControllerVersions& controller);
bool UsesFloatInstructions(const std::vector<TextEntry>& steps);

} // namespace qv
