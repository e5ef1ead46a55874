#pragma once
#include "core/sfc/CSFCChart.h"
