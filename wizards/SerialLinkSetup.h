#pragma once
// The first page of the data-link and remote I/O wizards as plain values: the
// contact that enables the port's set-up network, the port and its character
// format.
#include "wizards/CommFormatWord.h"
#include "wizards/GeneratedNetwork.h"

#include <string>

namespace qv::wizards {

struct SerialLinkSetup {
    // "LD X0": mnemonic, one blank, operand.
    std::string enableStatement = "LD X0";
    // 0 the built-in RS485 port, 1 expansion card 1, 2 expansion card 2.
    int portIndex = 0;
    CommFormat format;
};

// "K" and the number, the form every counted operand of the wizards takes.
std::string ConstantOperand(long long value);

// The operand as a generated row stores it: upper-cased and in canonical form
// (x10 -> X010, k0100 -> K100), so that what the user typed in lower case
// reads as the rows typed in the editor do.
std::string GeneratedOperand(const std::string& text);

} // namespace qv::wizards
