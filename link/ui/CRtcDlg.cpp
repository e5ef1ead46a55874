#include "link/ui/CRtcDlg.h"

#include "core/services/ResourceStrings.h"
#include "document/MessageText.h"
#include "link/ClockFrames.h"
#include "link/LinkTextIds.h"
#include "link/ui/DialogLabelIds.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/QtDataExchange.h"
#include "platform/qt/QtResourceTexts.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace qv {

namespace {

// An edit wide enough for a four-digit year with room to spare.
QLineEdit* MakeField(QWidget* dialog, int id, int digits) {
    auto* edit = MakeControl<QLineEdit>(dialog, id);
    edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("0")) * (digits + 3));
    edit->setAlignment(Qt::AlignRight);
    return edit;
}

// Three fields with their separators in one row.
QHBoxLayout* FieldRow(QWidget* dialog, const int (&ids)[3], const int (&digits)[3],
                      const QString& separator) {
    auto* row = new QHBoxLayout;
    row->setSpacing(4);
    for (int i = 0; i < 3; ++i) {
        if (i > 0) row->addWidget(new QLabel(separator, dialog));
        row->addWidget(MakeField(dialog, ids[i], digits[i]));
    }
    row->addStretch();
    return row;
}

bool ReadNumber(const QWidget& dialog, int id, uint32_t& value) {
    auto* edit = FindControl<QLineEdit>(dialog, id);
    if (!edit) return false;
    bool ok = false;
    const uint32_t number = edit->text().trimmed().toUInt(&ok);
    if (ok) value = number;
    return ok;
}

} // namespace

CRtcDlg::CRtcDlg(std::shared_ptr<ClockSettingSession> session, Worker worker, QWidget* parent)
    : QtDialog(parent), m_session(std::move(session)), m_worker(std::move(worker)),
      m_now([] { return std::time(nullptr); }) {
    setObjectName(QString::number(kIdd));
    auto* grid = new QGridLayout(this);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(10);

    grid->addWidget(MakeControl<QLabel>(this, kIdDialogLabel), 0, 0);
    grid->addLayout(FieldRow(this, {kIdYear, kIdMonth, kIdDay}, {4, 2, 2}, QStringLiteral(".")), 0, 1);
    grid->addWidget(MakeControl<QLabel>(this, kIdDialogLabel + 1), 1, 0);
    grid->addLayout(FieldRow(this, {kIdHour, kIdMinute, kIdSecond}, {2, 2, 2}, QStringLiteral(":")), 1, 1);
    grid->addWidget(MakeControl<QLabel>(this, kIdDialogLabel + 2), 2, 0);
    auto* weekday = MakeControl<QComboBox>(this, kIdWeekday);
    for (int32_t day = 0; day < 7; ++day)
        weekday->addItem(ResourceText(kTextSunday + day));
    // Only the program chooses the weekday: it follows the date.
    weekday->setEnabled(false);
    grid->addWidget(weekday, 2, 1, Qt::AlignLeft);

    auto* buttons = new QHBoxLayout;
    // A row in a grid of unequal spacings gets none of its own: keep the
    // buttons apart.
    buttons->setSpacing(grid->horizontalSpacing());
    buttons->addStretch();
    auto* set = MakeControl<QPushButton>(this, kIdSet);
    set->setDefault(true);
    auto* systemTime = MakeControl<QPushButton>(this, kIdSystemTime);
    auto* cancel = MakeControl<QPushButton>(this, kIdCancel);
    for (QPushButton* button : {set, systemTime, cancel})
        buttons->addWidget(button);
    grid->setRowMinimumHeight(3, 4);
    grid->addLayout(buttons, 4, 0, 1, 2);
    ApplyDialogTexts(this, kIdd);

    connect(set, &QPushButton::clicked, this, [this] { WriteClock(); });
    connect(systemTime, &QPushButton::clicked, this, [this] { OnSystemTime(); });
    for (int id : {kIdDay, kIdYear, kIdMonth})
        connect(FindControl<QLineEdit>(*this, id), &QLineEdit::textEdited, this, [this] { OnDateEdit(); });
    for (int id : {kIdHour, kIdMinute, kIdSecond})
        connect(FindControl<QLineEdit>(*this, id), &QLineEdit::textEdited, this, [this] { OnTimeEdit(); });

    m_timer.setInterval(int(kClockRefreshMs));
    connect(&m_timer, &QTimer::timeout, this, [this] { OnTimer(); });
}

CRtcDlg::~CRtcDlg() {
    *m_alive = false;
}

void CRtcDlg::DoDataExchange(DataExchange& dx) {
    dx.ComboIndex(kIdWeekday, m_nWeekday);
    // The fields are checked in the order they are shown: the date, then
    // the time.
    // The year goes in two digits within the century: the dialog's own
    // text names the years it takes, however many digits were typed.
    const std::string years = ResourceString(kMsgClockYearRange);
    dx.Whole(kIdYear, m_nYear, kClockFirstYear, kClockLastYear, {years, years});
    dx.Whole(kIdMonth, m_nMonth, 1, 12);
    // The day stops at the last of the month and year just read.
    dx.Whole(kIdDay, m_nDay, 1, DaysInMonth(m_nYear, m_nMonth));
    dx.Whole(kIdHour, m_nHour, 0, 23);
    dx.Whole(kIdMinute, m_nMinute, 0, 59);
    dx.Whole(kIdSecond, m_nSecond, 0, 59);
}

void CRtcDlg::OnInitDialog() {
    QtDialog::OnInitDialog();
    Run([session = m_session] { return session->Open(); }, [this](int32_t message) { AfterRead(message); });
}

void CRtcDlg::Run(Job job, std::function<void(int32_t)> after) {
    if (m_exchanging) {
        m_nextJob = std::move(job);
        m_nextAfter = std::move(after);
        return;
    }
    m_exchanging = true;
    auto done = [this, alive = m_alive, after](int32_t message) {
        if (!*alive) return;
        m_exchanging = false;
        after(message);
        if (m_nextJob) {
            Job next = std::move(m_nextJob);
            auto nextAfter = std::move(m_nextAfter);
            m_nextJob = nullptr;
            m_nextAfter = nullptr;
            Run(std::move(next), std::move(nextAfter));
        }
    };
    // The worker is taken by another command: this exchange is dropped (a
    // refresh comes again with the next tick).
    if (!m_worker(std::move(job), done)) m_exchanging = false;
}

void CRtcDlg::AfterRead(int32_t message) {
    if (message > 0) {
        // Stopped before the message, so that a dead link gives one message.
        StopRefresh();
        ShowMessage(message);
        return;
    }
    if (!m_session->Editing()) ShowFields(m_session->Fields());
    // A button pressed during the read runs next and decides the refresh.
    if (!m_nextJob) FollowRefresh();
}

void CRtcDlg::AfterSet(int32_t message) {
    if (message > 0) ShowMessage(message);
    FollowRefresh();
}

void CRtcDlg::FollowRefresh() {
    if (m_session->Refreshing() && !m_session->Editing()) {
        if (!m_timer.isActive()) m_timer.start();
    } else {
        m_timer.stop();
    }
}

void CRtcDlg::ShowFields(const ClockTime& time) {
    m_nSecond = time.second;
    m_nMinute = time.minute;
    m_nHour = time.hour;
    m_nDay = time.day;
    m_nMonth = time.month;
    m_nYear = time.year;
    m_nWeekday = time.weekday;
    UpdateData(false);
}

void CRtcDlg::SelectWeekday() {
    if (auto* combo = FindControl<QComboBox>(*this, kIdWeekday)) combo->setCurrentIndex(m_nWeekday);
}

ClockTime CRtcDlg::Entered() const {
    ClockTime time;
    time.second = m_nSecond;
    time.minute = m_nMinute;
    time.hour = m_nHour;
    time.day = m_nDay;
    time.month = m_nMonth;
    time.year = m_nYear;
    time.weekday = m_nWeekday;
    return time;
}

bool CRtcDlg::PeekFields(ClockTime& time) const {
    time = Entered();
    // A time field being typed may be empty for a moment: it keeps its value.
    ReadNumber(*this, kIdSecond, time.second);
    ReadNumber(*this, kIdMinute, time.minute);
    ReadNumber(*this, kIdHour, time.hour);
    return ReadNumber(*this, kIdYear, time.year) && ReadNumber(*this, kIdMonth, time.month) &&
           ReadNumber(*this, kIdDay, time.day) && time.month >= 1 && time.month <= 12 && time.day >= 1 &&
           time.day <= DaysInMonth(time.year, time.month);
}

void CRtcDlg::OnTimeEdit() {
    StopRefresh();
    m_session->TimeEdited();
}

void CRtcDlg::OnDateEdit() {
    StopRefresh();
    ClockTime typed;
    if (!PeekFields(typed)) {
        // Half a date while typing: the refresh stays off, no message.
        m_session->TimeEdited();
        return;
    }
    m_session->DateEdited(typed);
    m_nYear = typed.year;
    m_nMonth = typed.month;
    m_nDay = typed.day;
    m_nWeekday = DayOfWeek(typed.year, typed.month, typed.day);
    SelectWeekday();
}

void CRtcDlg::WriteClock() {
    StopRefresh();
    if (!UpdateData(true)) return;
    m_nWeekday = DayOfWeek(m_nYear, m_nMonth, m_nDay);
    SelectWeekday();
    Run([session = m_session, entered = Entered()] { return session->Set(entered); },
        [this](int32_t message) { AfterSet(message); });
}

void CRtcDlg::OnSystemTime() {
    StopRefresh();
    const ClockTime now = LocalClockTime(m_now());
    ShowFields(now);
    Run([session = m_session, now] { return session->SetToComputerTime(now); },
        [this](int32_t message) { AfterSet(message); });
}

void CRtcDlg::OnTimer() {
    // A read still on the line, or the user typing: this tick is skipped.
    if (m_exchanging || m_session->Editing()) return;
    Run([session = m_session] { return session->Refresh(); },
        [this](int32_t message) { AfterRead(message); });
}

} // namespace qv
