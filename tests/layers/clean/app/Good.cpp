#include "editors/EditorHost.h"
#include "monitor/MonitorCycle.h"
