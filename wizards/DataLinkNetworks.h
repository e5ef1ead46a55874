#pragma once
// The data-link wizard in its two forms: DTLK (a fixed data area per station)
// and DTLK2 (a register block and a word count of the user's choice). Its
// station page's values, the rules of its fields and the three networks it
// writes.
#include "core/controller/ControllerModel.h"
#include "wizards/GeneratedNetwork.h"
#include "wizards/SerialLinkSetup.h"

#include <string>
#include <utility>

namespace qv::wizards {

enum class DataLinkForm { Dtlk, Dtlk2 };

// Register and operand kinds of the DTLK2 operands, by list index.
enum DataLinkRegisterKind { LinkRegisterD = 0, LinkRegisterW = 1 };
enum DataLinkOperandKind { LinkOperandK = 0, LinkOperandH = 1, LinkOperandD = 2, LinkOperandW = 3 };

struct DataLinkSettings {
    DataLinkForm form = DataLinkForm::Dtlk;
    SerialLinkSetup link;
    std::string condition1 = "LD X0";
    std::string condition2 = "LD X0";
    int station = 0;
    int areaMode = 0; // DTLK form: 0, 1 or 2
    int slaveCount = 7;
    int d8179 = 3;
    int d8180 = 5;
    // DTLK2 form: the first operand (register kind, number, index register
    // text or "") and the second (kind, text, index register text or "").
    int registerKind = LinkRegisterD;
    int registerNumber = 0;
    std::string registerIndex;
    int operandKind = LinkOperandK;
    std::string operandText = "1";
    std::string operandIndex;
};

// Set-up network, station network (four or five rows on station 0), then the
// DTLK or DTLK2 network.
WizardNetworks BuildDataLinkNetworks(const DataLinkSettings& settings, int modelFamily);

// The two data areas a station exchanges in an area mode, as shown on the
// page: station 5, mode 1 gives "M2320~M2351" and "D50~D53"; mode 0 has no
// bit area ("-").
std::pair<std::string, std::string> DataLinkAreaTexts(int station, int areaMode);

// The DTLK2 register: a D number within the model's two D ranges (not in the
// gap between them), a W number within its W range.
bool DataLinkRegisterInRange(int kind, long long number, const DeviceRanges& ranges);

// The DTLK2 word count operand: D and W as the register; K 1 to 40 in
// decimal, H 1 to 28 in hexadecimal. An empty or unreadable text fails.
bool DataLinkOperandInRange(int kind, const std::string& text, const DeviceRanges& ranges);

// One spin click d (+1 or -1) on the register number: clamped to the ranges,
// across the gap between the D ranges in the click's direction.
long long StepDataLinkRegister(int kind, long long number, int d, const DeviceRanges& ranges);

// One spin click on the operand text, written back in the kind's base
// (hexadecimal digits without a prefix for H).
std::string StepDataLinkOperand(int kind, const std::string& text, int d, const DeviceRanges& ranges);

// The message that refuses a typed operand text: 62962 for a non-digit in a
// decimal kind, 62963 for a non-hexadecimal character with H, 0 when the
// text may stand (an empty text may).
int DataLinkOperandTextRefusal(int kind, const std::string& text);

} // namespace qv::wizards
