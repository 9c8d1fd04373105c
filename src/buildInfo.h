#pragma once

// 22 in the program QMR_22, 21 in QMR_21: the two programs are built from the
// same sources and differ only in the version label and the camera choice.
// Each program links its own definition (build22.cpp, build21.cpp).
int qmrBuildNumber();
