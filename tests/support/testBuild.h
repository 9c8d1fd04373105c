#pragma once
// The controller asks which program it is in; a test chooses.
extern int qmrTestBuild;
int qmrBuildNumber();
