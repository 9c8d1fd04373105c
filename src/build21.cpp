#include "buildInfo.h"

int qmrBuildNumber() { return 21; }
