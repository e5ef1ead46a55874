/*
 * Shows the four page margins in edits and returns them as floats for the print setup's result.
 * The constructor turns the floats of the settings into rounded doubles and writes them to the
 * edits, and Read takes the edits back into the same members. No range is checked here: the
 * dialog's OK step does that with the values Read has stored.
 */
#include "app/ui/CPrintMarginPage.h"

#include "document/PrintSettings.h"
#include "platform/ByteString.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/QtDataExchange.h"
#include "platform/qt/QtResourceTexts.h"
#include "print/PrintSetupResult.h"

#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>

#include <cstdlib>

namespace qv {
namespace {

// A margin as the number it was typed as: 0.7, not the float's 0.699999988.
double ShownMargin(float margin) {
    // %g rounds to six significant digits, which drops the digits that widening a float adds:
    // 1.27f widens to about 1.26999998, prints as 1.27 and is read back as the double nearest to
    // that.
    return std::strtod(Format("%g", double(margin)).c_str(), nullptr);
}

} // namespace

CPrintMarginPage::CPrintMarginPage(const PrintSettings& settings, QWidget* parent)
    : QWidget(parent), m_top(ShownMargin(settings.fTopMargin)), m_bottom(ShownMargin(settings.fBottomMargin)),
      m_left(ShownMargin(settings.fLeftMargin)), m_right(ShownMargin(settings.fRightMargin)) {
    SetControlId(this, kIdd);
    auto* group = new QGroupBox(DialogText(kIdd, kMarginsText), this);
    auto* form = new QFormLayout(group);
    form->addRow(DialogText(kIdd, kTopText), MakeControl<QLineEdit>(this, kIdTop));
    form->addRow(DialogText(kIdd, kBottomText), MakeControl<QLineEdit>(this, kIdBottom));
    form->addRow(DialogText(kIdd, kLeftText), MakeControl<QLineEdit>(this, kIdLeft));
    form->addRow(DialogText(kIdd, kRightText), MakeControl<QLineEdit>(this, kIdRight));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addStretch(1);

    DataExchange dx(*this, false);
    dx.Text(kIdTop, m_top);
    dx.Text(kIdBottom, m_bottom);
    dx.Text(kIdLeft, m_left);
    dx.Text(kIdRight, m_right);
}

void CPrintMarginPage::Read(PrintSetupResult& result) {
    DataExchange dx(*this, true);
    dx.Text(kIdTop, m_top);
    dx.Text(kIdBottom, m_bottom);
    dx.Text(kIdLeft, m_left);
    dx.Text(kIdRight, m_right);
    // The members are copied, not the edits, so a refused edit still yields the number its member
    // held.
    result.fTopMargin = float(m_top);
    result.fBottomMargin = float(m_bottom);
    result.fLeftMargin = float(m_left);
    result.fRightMargin = float(m_right);
}

} // namespace qv
