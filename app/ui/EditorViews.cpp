#include "app/ui/EditorViews.h"

#include "app/MainFrame.h"
#include "document/ProjectDocument.h"
#include "platform/qt/QtText.h"

#include <QPainter>

#include <map>

namespace qv {

namespace {

std::map<int32_t, EditorViewMaker>& Makers() {
    static std::map<int32_t, EditorViewMaker> makers;
    return makers;
}

const char* NotationName(int32_t kind) {
    switch (kind) {
    case ViewKind::IL:
        return "IL";
    case ViewKind::Ladder:
        return "Ladder";
    case ViewKind::SFC:
        return "SFC";
    case ViewKind::FBD:
        return "FBD";
    default:
        return "CANopen";
    }
}

} // namespace

void RegisterEditorView(int32_t kind, EditorViewMaker maker) {
    Makers()[kind] = std::move(maker);
}

QWidget* MakeEditorView(int32_t kind, MainFrame& frame, QWidget* parent) {
    const auto it = Makers().find(kind);
    if (it != Makers().end() && it->second) return it->second(frame, parent);
    return new StandInView(kind, frame, parent);
}

StandInView::StandInView(int32_t kind, MainFrame& frame, QWidget* parent)
    : QWidget(parent), m_kind(kind), m_frame(frame) {
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
    setFocusPolicy(Qt::StrongFocus);
}

QString StandInView::ProgramText() const {
    QString name;
    if (const ProjectDocument* doc = m_frame.GetProjectDoc()) {
        if (doc->IsValidProgramIndex(doc->activeProgramIndex))
            name = ToQString(doc->programs[size_t(doc->activeProgramIndex)].name);
    }
    return name + QStringLiteral("  (") + QString::fromLatin1(NotationName(m_kind)) + QStringLiteral(")");
}

void StandInView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QFont font = painter.font();
    font.setPointSize(font.pointSize() + 4);
    painter.setFont(font);
    painter.setPen(QColor(96, 96, 96));
    painter.drawText(rect(), Qt::AlignCenter, ProgramText());
}

} // namespace qv
