#include "document/ui/CFindDlg.h"

#include "document/ReplaceTarget.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/QtDataExchange.h"

#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

namespace qv {

namespace {

QGroupBox* RadioGroup(QWidget* dialog, const char* title,
                      std::initializer_list<std::pair<int, const char*>> radios) {
    auto* box = new QGroupBox(QString::fromUtf8(title), dialog);
    auto* layout = new QHBoxLayout(box);
    auto* group = new QButtonGroup(box);
    for (auto [id, text] : radios) {
        auto* radio = MakeControl<QRadioButton>(box, id, QString::fromUtf8(text));
        group->addButton(radio);
        layout->addWidget(radio);
    }
    layout->addStretch();
    return box;
}

} // namespace

CFindDlg::CFindDlg(ReplaceTargetSource target, QWidget* parent)
    : QtDialog(parent), m_target(std::move(target)) {
    setWindowTitle(QStringLiteral("查找"));
    auto* layout = new QHBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setSpacing(14);

    auto* fields = new QVBoxLayout;
    fields->setSpacing(10);
    auto* textRow = new QHBoxLayout;
    auto* edit = MakeControl<QLineEdit>(this, kIdText);
    edit->setMinimumWidth(fontMetrics().horizontalAdvance(QLatin1Char('0')) * 28);
    auto* label = new QLabel(QStringLiteral("查找内容:"), this);
    label->setBuddy(edit);
    textRow->addWidget(label);
    textRow->addWidget(edit);
    fields->addLayout(textRow);
    fields->addWidget(RadioGroup(this, "查找类型", {{kIdDevice, "元件"}, {kIdInstruction, "指令"}}));
    fields->addWidget(
        RadioGroup(this, "方向", {{kIdUp, "向上"}, {kIdDown, "向下"}, {kIdFromStart, "从头开始"}}));
    fields->addStretch();
    layout->addLayout(fields);

    auto* buttons = new QVBoxLayout;
    buttons->setSpacing(6);
    for (auto [id, text] :
         {std::pair{kIdFindNext, "查找下一个"}, {kIdRestart, "重新从头"}, {kIdCancel, "关闭"}})
        buttons->addWidget(MakeControl<QPushButton>(this, id, QString::fromUtf8(text)));
    buttons->addStretch();
    layout->addLayout(buttons);

    auto* findNext = FindControl<QPushButton>(*this, kIdFindNext);
    findNext->setDefault(true);
    connect(findNext, &QPushButton::clicked, this, [this] { OnFindNext(); });
    connect(FindControl<QPushButton>(*this, kIdRestart), &QPushButton::clicked, this,
            [this] { m_builder.Rearm(); });
}

void CFindDlg::DoDataExchange(DataExchange& dx) {
    dx.Text(kIdText, m_text);
    dx.Radio(kIdUp, m_direction);
    dx.Radio(kIdDevice, m_kind);
}

void CFindDlg::OnInitDialog() {
    QtDialog::OnInitDialog();
    FindControl(*this, kIdText)->setFocus(Qt::OtherFocusReason);
}

void CFindDlg::OnOK() {
    OnFindNext();
}

void CFindDlg::OnFindNext() {
    ReplaceTarget* target = m_target ? m_target() : nullptr;
    if (!UpdateData(true) || !target) return;
    m_request = m_builder.Next(m_kind, m_direction, m_text);
    target->SendFind(m_request);
}

} // namespace qv
