#include <QtGui/QImage>
#include "platform/qt/Painter.h"
