/*
 * Stands between the file model and the chooser's list and rewrites the display text of two
 * columns when the default locale differs from the system's. Other roles, columns and models pass
 * through.
 */
#include "platform/qt/FileListTexts.h"

#include "platform/qt/QtResourceTexts.h"

#include <QtCore/QDateTime>
#include <QtCore/QLocale>
#include <QtGui/QFileSystemModel>
#include <QtWidgets/QFileDialog>

namespace qv {
namespace {
// The columns of QFileSystemModel.
constexpr int kSizeColumn = 1;
constexpr int kDateColumn = 3;
} // namespace

QVariant FileListTexts::data(const QModelIndex& index, int role) const {
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    const QLocale locale;
    if (!files || role != Qt::DisplayRole ||
        (index.column() != kSizeColumn && index.column() != kDateColumn) || locale == QLocale::system())
        return QIdentityProxyModel::data(index, role);
    // The file model knows only its own indexes, so the proxy's index is mapped before any
    // question about the file.
    const QModelIndex source = mapToSource(index);
    if (index.column() == kSizeColumn) {
        if (files->isDir(source)) return QString();
        const qint64 bytes = files->size(source);
        // 1023 bytes still takes the resource text; 1024 is the first size Qt formats with a unit.
        return bytes < 1024 ? ResourceText(kFileSizeInBytesText).arg(locale.toString(bytes))
                            : locale.formattedDataSize(bytes);
    }
    const QDateTime modified = files->lastModified(source);
    return locale.toString(modified.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
           locale.toString(modified.time(), QStringLiteral("HH:mm"));
}

void UseLocaleFileListTexts(QFileDialog& dialog) {
    // The dialog is the proxy's parent and deletes it.
    dialog.setProxyModel(new FileListTexts(&dialog));
}

} // namespace qv
