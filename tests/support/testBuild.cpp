/*
 * Returns whatever build number a test last stored, initially 22.
 */
#include "testBuild.h"

int qmrTestBuild = 22;

int qmrBuildNumber() { return qmrTestBuild; }
