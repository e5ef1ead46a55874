#pragma once
// The communication format word the RS, MBUS, DTLK, DTLK2 and RMIO wizards
// write into the chosen port's format register before anything else.
#include "wizards/GeneratedNetwork.h"

#include <string>

namespace qv::wizards {

enum class CommParity { None = 0, Odd = 2, Even = 6 };

struct CommFormat {
    bool eightDataBits = true;
    CommParity parity = CommParity::None;
    bool twoStopBits = false;
    // Index in the page's baud list (long list for families 0 to 2, short
    // list for families 3 to 5).
    int baudIndex = 0;
    bool startCharacter = false; // RS wizard only
    bool endCharacter = false;   // RS wizard only
    bool asciiMode = false;      // MBUS wizard only
};

// The baud code of a list index: index + 2 for model families 0 to 2, index + 6
// for families 3 to 5 (their list starts at 4800 baud).
int BaudCode(int baudIndex, int modelFamily);

// The format word: data bits, parity, stop bits, baud code × 16, start and
// end characters and the ASCII mode bit.
unsigned CommFormatWord(const CommFormat& format, int modelFamily);

// "H" and the word in upper-case hexadecimal: 135 gives "H87".
std::string CommFormatOperand(unsigned word);

// The MOV that opens every communication wizard's set-up network: the format
// word, in canonical operand form, into the chosen port's format register
// (D8120 for the RS485 port, index 0; D8320 for expansion card 1; D8300 for
// expansion card 2).
WizardOutput FormatWordMove(const CommFormat& format, int portIndex, int modelFamily);

} // namespace qv::wizards
