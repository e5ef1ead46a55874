#pragma once
// The IL view's device replace: one device by another in the selected
// statement, in every statement of the shown program (one undo action), or
// in every program of the project (one undo action in each program it
// changed, and a report of the places changed in each). The replace dialog
// sends its requests here; a replace range arrives as one request per device
// pair.
#include "document/FindAllText.h"
#include "document/ReplaceSeries.h"

#include <cstdint>
#include <memory>
#include <string>

namespace qv {

class ILEditor;
class ILReplaceHost;

// Message shown after a replace in the program or in all programs.
inline constexpr int32_t kILReplaceFinishedText = 63035;

// IL error codes of a refused replace in the selected statement.
namespace ILReplaceError {
enum : int32_t { DeviceNotUsed = 6, StatementRefused = 7, NoDevice = 8 };
}

class ILReplace {
public:
    ILReplace(ILEditor& editor, ILReplaceHost& host,
              StatementCheck isValidStatement = LibraryAcceptsStatement);

    // The replace dialog's command: only the first selected item stays
    // selected and the range origin is cleared. False when the view has no
    // program to replace in; otherwise the view opens the dialog.
    bool OnReplaceDialog();
    // A request of the replace dialog; mode as ReplaceParam (bit 0 moves the
    // old device's comment to the new device). Both device texts are put in
    // their canonical form first.
    void OnReplace(const ReplaceRequest& request, int32_t mode);

    // True when an operand of the first selected statement uses the device
    // as a token (also inside a composite operand such as K4M0).
    bool SelectedRowUsesDevice(const std::string& device) const;
    // The item's statement with every whole operand equal to oldDevice
    // replaced by newDevice, words joined by single blanks.
    std::string BuildReplacedStatement(int32_t item, const std::string& oldDevice,
                                       const std::string& newDevice) const;
    // Writes the statement and its step count into the program row the item
    // shows; the caller rebuilds the row's device-comment rows.
    void SetRowStatement(int32_t item, const std::string& statement, int32_t steps);
    // The program-wide and project-wide modes; the device texts in canonical
    // form. Ends with the closing message, also when nothing was replaced.
    void ReplaceMultiple(const ReplaceRequest& request, int32_t mode);
    void ReplaceInAllPrograms(const std::string& oldDevice, const std::string& newDevice, bool keepComments);

    // The statement text with every whole operand equal to oldDevice
    // replaced (the text operand of ASC counts as one operand).
    static std::string ReplacedStatementText(const std::string& statement, const std::string& oldDevice,
                                             const std::string& newDevice);
    // True when an operand token of the statement is the device.
    static bool StatementUsesDevice(const std::string& statement, const std::string& device);

private:
    void ReplaceSelected(const std::string& oldDevice, const std::string& newDevice, bool keepComments);
    // Every statement of the shown program: one undo action for the rows it
    // changed and one rebuild of the list. Returns the rows changed.
    int32_t ReplaceInShownProgram(const std::string& oldDevice, const std::string& newDevice,
                                  bool keepComments);
    void MoveComment(const std::string& oldDevice, const std::string& newDevice) const;

    ILEditor& m_editor;
    ILReplaceHost& m_host;
    StatementCheck m_isValidStatement;
};

} // namespace qv
