#pragma once
// The instruction combo box of the instruction entry dialog: an editable
// combo box that tells the dialog which item of its open list the mouse is
// over, each time the list redraws for the moving mouse. Its open list stands
// right under the field, inside the screen, also when the window learns its
// place only after the list opened (a window manager places a dialog once
// it shows, and the first typed key may open the list before that).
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

    // Follows the window's moves while the list is open.
    class WindowHook : public CSubclassWnd {
    public:
        explicit WindowHook(CIOComboBox& combo) : CSubclassWnd(&combo), m_combo(combo) {}

    protected:
        bool WindowProc(QObject* window, QEvent* event) override;

    private:
        CIOComboBox& m_combo;
    };

    // Puts the open list under the field.
    void PlaceList();

    ListHook m_listHook{*this};
    WindowHook m_windowHook{*this};
    InstructionTipOwner* m_owner = nullptr;
};

} // namespace qv
