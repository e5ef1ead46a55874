/*
 * Packs serial settings into one word and builds the MOV that loads it into the register
 * PortDevices names.
 */
#include "wizards/CommFormatWord.h"

#include "core/statement/OperandText.h"
#include "wizards/CommPortDevices.h"

#include <cstdio>

namespace qv::wizards {

int BaudCode(int baudIndex, int modelFamily) {
    return baudIndex + (modelFamily >= 3 ? 6 : 2);
}

unsigned CommFormatWord(const CommFormat& format, int modelFamily) {
    // The fields occupy separate bits, so adding equals OR-ing as long as the baud code stays
    // below 16. Eight data bits, even parity, one stop bit and baud code 8 give 1 + 6 + 0 + 128 =
    // 135.
    unsigned word = format.eightDataBits ? 1u : 0u;
    word += static_cast<unsigned>(format.parity);
    word += format.twoStopBits ? 8u : 0u;
    word += static_cast<unsigned>(BaudCode(format.baudIndex, modelFamily)) * 16u;
    word += format.startCharacter ? 256u : 0u;
    word += format.endCharacter ? 512u : 0u;
    word += format.asciiMode ? 8192u : 0u;
    return word;
}

std::string CommFormatOperand(unsigned word) {
    char text[16];
    std::snprintf(text, sizeof text, "H%X", word);
    return text;
}

WizardOutput FormatWordMove(const CommFormat& format, int portIndex, int modelFamily) {
    return {{"MOV", NormalizeOperandText(CommFormatOperand(CommFormatWord(format, modelFamily)), 0),
             PortDevices(portIndex).formatRegister}};
}

} // namespace qv::wizards
