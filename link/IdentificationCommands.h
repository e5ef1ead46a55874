#pragma once
// The program and controller identification codes as the main frame's
// commands handle them: the checks of the three code dialogs, setting,
// changing and deleting the project's program identification code, and
// writing a controller identification code into the connected controller.
// The dialogs are reached through a small host; messages go through Ui().
#include "document/ProjectPasswords.h"
#include "link/IdentificationFrames.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace qv {

class OnlineState;

inline constexpr int32_t kIdCodesDifferText = 63020;  // the two entries differ
inline constexpr int32_t kIdCodeLengthText = 63021;   // the code must have 8 characters
inline constexpr int32_t kIdCodeNotHexText = 63022;   // the code must be hexadecimal
inline constexpr int32_t kIdCodeWrongText = 63023;    // wrong identification code
inline constexpr int32_t kPlcIdSetText = 63027;       // controller identification code set
inline constexpr int32_t kPlcIdSetFailedText = 63028; // setting it failed

// The OK checks, each giving the message of the first that fails (0 when
// all pass). A code is 8 characters of 0-9, A-F, a-f; codes are compared as
// typed, case included.
// Set (and the controller code): the code equals the confirmation, has 8
// characters, is hexadecimal.
int32_t IdentificationSetMessage(std::string_view code, std::string_view confirmation);
// Change: the old code has 8 characters and is hexadecimal; the new one
// equals the confirmation, has 8 characters and is hexadecimal.
int32_t IdentificationChangeMessage(std::string_view oldCode, std::string_view newCode,
                                    std::string_view confirmation);

// What the commands need of the main frame.
class ProgramIdHost {
public:
    virtual ~ProgramIdHost() = default;
    // The dialogs, each true on OK with what was typed.
    virtual bool RunProgramIdSetDialog(std::string& code) = 0;                             // 30752
    virtual bool RunProgramIdModifyDialog(std::string& oldCode, std::string& newCode) = 0; // 30754
    virtual bool RunProgramIdInputDialog(std::string& code) = 0;                           // 30753
    virtual void MarkProjectModified() = 0;
    // The project tree rebuilt with its program items.
    virtual void RebuildProjectTree() = 0;
};

// Command 33020: no code yet, the set dialog; otherwise the change dialog,
// whose old code must equal the stored one (else 63023 and one more failed
// attempt).
void SetOrChangeProgramId(IdentificationCode& id, ProgramIdHost& host);
// Command 33021: only while a code is set; the code typed must equal it
// (else 63023, the failed attempts unchanged).
void DeleteProgramId(IdentificationCode& id, ProgramIdHost& host);

// Command 33026's exchange, on the worker: the code (8 hexadecimal digits)
// sent to the controller. Returns the message to show: 61486 when not
// connected, the link result's 61488/61459/61489, 63027 when the controller
// echoed the code, 63028 otherwise (and for a code that is no number).
int32_t WriteControllerId(OnlineState& online, std::string_view code, const IdentificationFiller& filler);

} // namespace qv
