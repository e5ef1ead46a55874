#include "app/ui/CPrintPreviewChoiceDlg.h"

#include "app/ui/PrintDialogTexts.h"
#include "core/services/ResourceStrings.h"
#include "document/PrintSettings.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/QtDataExchange.h"
#include "platform/qt/QtText.h"

#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

namespace qv {

CPrintPreviewChoiceDlg::CPrintPreviewChoiceDlg(const PrintSettings& settings, QWidget* parent)
    : QtDialog(parent) {
    setWindowTitle(PrintDialogLabel("打印预览", "Print preview", "打印預覽"));
    auto* box = new QGroupBox(PrintDialogLabel("预览内容", "Preview of", "預覽內容"), this);
    auto* radios = new QVBoxLayout(box);
    auto* group = new QButtonGroup(this);
    auto* program = MakeControl<QRadioButton>(box, kIdProgram, PrintDialogLabel("程序", "Program", "程序"));
    auto* comments = MakeControl<QRadioButton>(box, kIdCommentList, ToQString(ResourceString(62740)));
    auto* parameters = MakeControl<QRadioButton>(box, kIdParameterList, ToQString(ResourceString(62735)));
    for (QRadioButton* radio : {program, comments, parameters}) {
        group->addButton(radio);
        radios->addWidget(radio);
    }
    comments->setEnabled(settings.bDeviceList != 0);
    parameters->setEnabled(settings.bParameters != 0);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(MakeControl<QPushButton>(this, kIdOk, PrintDialogLabel("确定", "OK", "確定")));
    buttons->addWidget(MakeControl<QPushButton>(this, kIdCancel, PrintDialogLabel("取消", "Cancel", "取消")));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(box);
    layout->addLayout(buttons);
    setMinimumWidth(280);
}

void CPrintPreviewChoiceDlg::DoDataExchange(DataExchange& dx) {
    dx.Radio(kIdProgram, m_nChoice);
}

} // namespace qv
