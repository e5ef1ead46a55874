#include "wizards/ui/CWizardHostDlg.h"

#include "core/services/ResourceStrings.h"
#include "platform/UiServices.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/QtResourceTexts.h"
#include "wizards/WizardStatementCheck.h"
#include "wizards/ui/WizardLabelFields.h"
#include "wizards/ui/WizardPageControls.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedLayout>
#include <QtWidgets/QVBoxLayout>

namespace qv {

CWizardHostDlg::CWizardHostDlg(int32_t dialogId, QWidget* parent) : QtDialog(parent), m_dialogId(dialogId) {
    setObjectName(QString::number(dialogId));
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    m_stack = new QStackedLayout;
    layout->addLayout(m_stack);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (int id : {kIdBack, kIdNext, kIdOk, kIdCancel})
        buttons->addWidget(MakeControl<QPushButton>(this, id));
    layout->addLayout(buttons);
    connect(FindControl<QPushButton>(*this, kIdNext), &QPushButton::clicked, this, [this] { OnNext(); });
    connect(FindControl<QPushButton>(*this, kIdBack), &QPushButton::clicked, this, [this] { OnBack(); });
}

void CWizardHostDlg::AddPage(QtDialog* page) {
    page->setParent(this, Qt::Widget);
    page->installEventFilter(this);
    // The page's labels follow their fields as the page opens and closes them.
    FollowFieldStates(*page);
    WatchEdits(*page);
    m_pages.push_back(page);
    m_stack->addWidget(page);
}

bool CWizardHostDlg::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape &&
        static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier) {
        reject();
        return true;
    }
    return QtDialog::eventFilter(watched, event);
}

bool CWizardHostDlg::LeaveStepBack(int32_t) {
    return true;
}

void CWizardHostDlg::OnInitDialog() {
    ApplyDialogTexts(this, m_dialogId);
    QtDialog::OnInitDialog();
    // Each page loads its own fields when it first shows.
    ShowStep(0);
}

void CWizardHostDlg::ShowStep(int32_t step) {
    auto* back = FindControl<QPushButton>(*this, kIdBack);
    auto* next = FindControl<QPushButton>(*this, kIdNext);
    auto* ok = FindControl<QPushButton>(*this, kIdOk);
    // Back or Next pressed with the mouse holds the focus and may hide now,
    // which would pass the focus along the tab order to Cancel, where the
    // next Enter would cancel the wizard.
    QWidget* focus = QApplication::focusWidget();
    const bool buttonHadFocus = focus && (focus == back || focus == next || focus == ok);
    m_step = step;
    m_stack->setCurrentIndex(step);
    const bool last = step + 1 >= StepCount();
    back->setVisible(step > 0);
    next->setVisible(!last);
    ok->setVisible(last);
    // Enter finishes on the last step and moves on before it.
    ok->setDefault(last);
    next->setDefault(!last);
    if (buttonHadFocus) (last ? ok : next)->setFocus(Qt::OtherFocusReason);
}

void CWizardHostDlg::OnNext() {
    if (m_step + 1 >= StepCount()) return;
    if (!AcceptStep(m_step)) return;
    ShowStep(m_step + 1);
}

void CWizardHostDlg::OnBack() {
    if (m_step == 0) return;
    if (!LeaveStepBack(m_step)) return;
    ShowStep(m_step - 1);
}

void CWizardHostDlg::OnOK() {
    // Enter on a step before the last acts as Next.
    if (m_step + 1 < StepCount()) {
        OnNext();
        return;
    }
    FinishFromStep();
}

void CWizardHostDlg::reject() {
    CloseAskingToSave(
        HoldsChanges(), [this] { FinishFromStep(); }, [this] { OnCancel(); });
}

void CWizardHostDlg::FinishFromStep() {
    while (m_step + 1 < StepCount()) {
        if (!AcceptStep(m_step)) return;
        ShowStep(m_step + 1);
    }
    if (!AcceptStep(m_step)) return;
    OnFinish();
    EndDialog(Accepted);
}

bool CheckWizardStatement(const std::string& statement, int32_t messageId, QWidget& page, int numberEditId,
                          int fallbackId) {
    if (wizards::IsValidWizardStatement(statement)) return true;
    ShowWizardMessage(messageId);
    FocusWizardField(page, numberEditId, fallbackId);
    return false;
}

void FocusWizardField(QWidget& page, int fieldId, int fallbackId) {
    // A disabled or hidden control refuses the focus, which would stay on
    // the button just pressed, so that the next Enter presses it again.
    if (auto* field = FindControl(page, fieldId); IsOpenField(page, field)) {
        field->setFocus(Qt::OtherFocusReason);
        if (auto* edit = qobject_cast<QLineEdit*>(field)) edit->selectAll();
        return;
    }
    if (auto* fallback = FindControl(page, fallbackId); fallbackId && IsOpenField(page, fallback))
        fallback->setFocus(Qt::OtherFocusReason);
}

void ShowWizardMessage(int32_t messageId) {
    ShowWizardText(ResourceString(messageId));
}

void ShowWizardText(const std::string& text) {
    Ui().MessageBox(text, {}, MsgBox::Ok | MsgBox::IconWarning);
}

} // namespace qv
