#include "app/ui/EditorViews.h"

#include "document/ProjectDocument.h"
#include "platform/qt/QtText.h"

#include <QPainter>

namespace qv {

namespace {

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

QWidget* MakeEditorView(int32_t kind, EditorHost& host, QWidget* parent) {
    if (const EditorViewMaker* maker = FindEditorViewMaker(kind)) return (*maker)(host, parent);
    return new StandInView(kind, host, parent);
}

StandInView::StandInView(int32_t kind, EditorHost& host, QWidget* parent)
    : QWidget(parent), m_kind(kind), m_host(host) {
    // The automatic fill paints the palette's Window colour, so the page is already white when
    // paintEvent draws the text.
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
    setFocusPolicy(Qt::StrongFocus);
}

QString StandInView::ProgramText() const {
    QString name;
    if (const ProjectDocument* doc = m_host.GetProjectDoc()) {
        // Without a document, or with an index outside its programs, the name stays empty and only
        // the notation shows, as in "  (SFC)".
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
