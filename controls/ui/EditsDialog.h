#pragma once
// The base of a dialog that edits project data and writes it on its
// confirm. Every other way of closing it (Esc, the close box, Cancel) keeps
// what the user typed or asks first: a dialog holding edits asks "Save the
// changes?"; Yes confirms (a refused field keeps the dialog open), No
// closes without writing, Cancel stays in the dialog.
#include "platform/qt/QtDialog.h"

namespace qv {

// The answer to "Save the changes?".
enum class SaveChangesChoice { Save, Discard, Stay };
// Asks with Yes, No and Cancel.
SaveChangesChoice AskToSaveChanges();

class EditsDialog : public QtDialog {
public:
    using QtDialog::QtDialog;

protected:
    // True when the dialog holds edits its confirm would write: by default,
    // when a field the data exchange filled with a text shows another text.
    virtual bool HoldsEdits();
    // Closes at once without edits; with them, asks.
    void OnCancel() override;
};

} // namespace qv
