#pragma once
// Saves what a widget shows as screenshots/<name>.png under the build folder,
// to look at before calling a window done, once the events already posted
// (layouts, repaints) have been delivered.
#include <QString>

class QWidget;

namespace qv::test {

// Returns the file written, empty when it could not be saved.
QString SaveScreenshot(QWidget& widget, const QString& name);

} // namespace qv::test
