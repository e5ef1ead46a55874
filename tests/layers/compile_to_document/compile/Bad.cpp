// A compile that reaches the project document.
#include "document/ProjectDocument.h"
