/*
 * Writes generated networks into a ladder program row by row and takes the whole run back when one
 * step fails. PlaceWizardNetworks keeps a snapshot, installs a listener that holds refusals back,
 * and calls PlaceNetwork for one network after another, with the program's cursor carrying the
 * position between them. Refusals of contacts, links and outputs are read from that listener, so
 * it is tested after each such step.
 */
#include "wizards/WizardNetworkPlacer.h"

#include "core/ladder/CLadderProgram.h"
#include "core/ladder/edit/LadderEditListener.h"
#include "core/statement/OperandText.h"
#include "editors/ladder/LadderSnapshot.h"
#include "platform/ByteString.h"

#include <optional>

namespace qv::wizards {

namespace {

// Stands in for the program's listener while a run places its rows: passes
// reports on and keeps the first refusal, so that the run can be undone
// before the refusal is shown.
class RefusalCatcher : public LadderEditListener {
public:
    // The next listener is held by reference and must outlive the catcher.
    explicit RefusalCatcher(LadderEditListener& next) : m_next(next) {}
    void OnLadderEditRefused(int32_t code, const std::string& text) override {
        // A later refusal must not overwrite the first, whose code and text are reported after the
        // rollback.
        if (!refused) {
            refused = true;
            refusalCode = code;
            refusalText = text;
        }
    }
    void OnLadderEdited(const LadderEditReport& report) override { m_next.OnLadderEdited(report); }

    bool refused = false;
    int32_t refusalCode = 0;
    std::string refusalText;

private:
    LadderEditListener& m_next;
};

// Puts the program's own listener back when the run ends, however it ends.
class ListenerSwap {
public:
    ListenerSwap(CLadderProgram& program, LadderEditListener* installed, LadderEditListener* previous)
        : m_program(program), m_previous(previous) {
        m_program.SetEditListener(installed);
    }
    ~ListenerSwap() { m_program.SetEditListener(m_previous); }
    ListenerSwap(const ListenerSwap&) = delete;
    ListenerSwap& operator=(const ListenerSwap&) = delete;

private:
    CLadderProgram& m_program;
    LadderEditListener* m_previous;
};

void PlaceContact(CLadderRow& row, const WizardNetwork& network, const DeviceCommentSource* comments) {
    // "LD X0" splits into "LD" and "X0"; without a blank the whole text is the mnemonic and the
    // operand stays empty.
    const size_t blank = network.condition.find(' ');
    const std::string mnemonic = network.condition.substr(0, blank);
    std::string operand = blank == std::string::npos ? std::string() : network.condition.substr(blank + 1);
    if (!network.conditionAsWritten) operand = NormalizeOperandText(ToUpper(operand), 0);
    const std::vector<std::string> words{mnemonic, operand};
    // The comparison is case-sensitive, so the mnemonic has to arrive in upper case.
    if (mnemonic == "LD")
        row.InsertOpenContact(words, operand, 0, 0, comments, 0);
    else if (mnemonic == "LDI")
        row.InsertClosedContact(words, operand, 0, 0, comments, 0);
    else if (mnemonic == "LDP")
        row.InsertRisingContact(words, operand, 0, 0, comments, 0);
    else if (mnemonic == "LDF")
        row.InsertFallingContact(words, operand, 0, 0, comments, 0);
}

void PlaceOutput(CLadderRow& row, const WizardOutput& output, const DeviceCommentSource* comments) {
    // The number passed for a box leaves out the instruction name: MOV, K4, D8377 gives 2.
    if (output.coil)
        row.InsertCoil(output.operands, 1, comments);
    else
        row.InsertInstructionBox(output.operands, int32_t(output.operands.size()) - 1, 1, comments);
}

// Places one network from the cursor row; false when a row operation refused
// or a row was missing.
bool PlaceNetwork(CLadderProgram& program, const WizardNetwork& network, const DeviceCommentSource* comments,
                  const RefusalCatcher& catcher) {
    int32_t rowNumber = program.cursorRow;
    if (!program.InsertRow(rowNumber)) return false;
    CLadderRow* row = program.GetRow(rowNumber);
    if (!row) return false;
    program.cursorRow = rowNumber;
    program.cursorColumn = 0;
    PlaceContact(*row, network, comments);
    if (catcher.refused) return false;
    for (size_t k = 0; k < network.outputs.size(); ++k) {
        if (k > 0) {
            if (!program.InsertRow(rowNumber + 1)) return false;
            // The link is set on the upper row and leads down to the new one, so the lower row has
            // to be inserted first. Row pointers are fetched again after the insertion instead of
            // being kept across it.
            CLadderRow* above = program.GetRow(rowNumber);
            if (!above) return false;
            above->SetVerticalLink(0);
            if (catcher.refused) return false;
            row = program.GetRow(++rowNumber);
            if (!row) return false;
        }
        program.cursorRow = rowNumber;
        program.cursorColumn = 1;
        PlaceOutput(*row, network.outputs[k], comments);
        if (catcher.refused) return false;
    }
    // The next network starts where the cursor is left: three outputs from row 5 fill rows 5 to 7
    // and leave it on row 8.
    program.cursorRow = rowNumber + 1;
    program.cursorColumn = 0;
    return true;
}

} // namespace

WizardPlacement PlaceWizardNetworks(CLadderProgram& program, const WizardNetworks& networks,
                                    const DeviceCommentSource* comments) {
    const std::shared_ptr<const LadderSnapshot> before = LadderSnapshot::Take(program, nullptr);
    // Fetched before the swap, because afterwards the program's listener is the catcher.
    LadderEditListener& listener = program.EditListener();
    RefusalCatcher catcher(listener);
    bool placed = true;
    {
        // Both guards end with this block in reverse order: the edit scope closes while the
        // catcher is still installed, then the program's own listener returns. The rollback below
        // therefore runs with the original listener in place.
        const ListenerSwap swap(program, &catcher, &listener);
        LadderEditScope scope(program);
        for (const WizardNetwork& network : networks) {
            if (!PlaceNetwork(program, network, comments, catcher)) {
                placed = false;
                break;
            }
        }
    }
    if (placed) return {true, 0, {}};
    before->RestoreInto(program);
    // The restore replaces the contents as a whole, so the report names all rows from 0 to the
    // last, asks for a new layout and carries the restored cursor.
    program.NoteAllRowsChanged();
    LadderEditReport report;
    report.firstRow = 0;
    report.lastRow = program.rowCount - 1;
    report.relayout = true;
    report.cursorRow = program.cursorRow;
    report.cursorColumn = program.cursorColumn;
    report.cursorRowKind = program.cursorRowKind;
    listener.OnLadderEdited(report);
    // A run can also fail because a row could not be inserted or found; without a refusal there is
    // nothing to show and the returned code stays 0.
    if (catcher.refused) listener.OnLadderEditRefused(catcher.refusalCode, catcher.refusalText);
    return {false, catcher.refusalCode, catcher.refusalText};
}

} // namespace qv::wizards
