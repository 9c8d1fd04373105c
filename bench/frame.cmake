qmr_add_bench(bench_frame SOURCES bench_frame.cpp LIBS kit_cv frame PkgConfig::GLFW)
