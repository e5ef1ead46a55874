#pragma once
// The base of a dialog that edits project data and writes it on its
// confirm. It holds edits (and so asks before it closes without them, as
// every dialog does) when a field the data exchange filled with a text
// shows another text; a dialog whose data lie elsewhere judges its own.
#include "platform/qt/QtDialog.h"

namespace qv {

class EditsDialog : public QtDialog {
public:
    using QtDialog::QtDialog;

protected:
    bool HoldsChanges() override;
};

} // namespace qv
