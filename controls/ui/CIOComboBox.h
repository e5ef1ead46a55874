#pragma once
// The instruction combo box of the instruction entry dialog: an editable
// combo box that tells the dialog which item of its open list the mouse is
// over, each time the list redraws for the moving mouse.
#include "controls/InstructionTipOwner.h"
#include "controls/ui/CSubclassWnd.h"

#include <QComboBox>

namespace qv {

class CIOComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit CIOComboBox(QWidget* parent = nullptr);

    // The dialog told of the item under the mouse (not owned; may be null).
    void SetTipOwner(InstructionTipOwner* owner) { m_owner = owner; }

    void showPopup() override;

private:
    // Watches the list's mouse moves.
    class ListHook : public CSubclassWnd {
    public:
        explicit ListHook(CIOComboBox& combo) : CSubclassWnd(&combo), m_combo(combo) {}

    protected:
        bool WindowProc(QObject* window, QEvent* event) override;

    private:
        CIOComboBox& m_combo;
    };

    ListHook m_listHook{*this};
    InstructionTipOwner* m_owner = nullptr;
};

} // namespace qv
