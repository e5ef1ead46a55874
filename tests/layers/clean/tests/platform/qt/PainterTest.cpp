#include "platform/qt/Painter.h"
#include <QtGui/QImage>
