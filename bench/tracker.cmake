qmr_add_bench(bench_tracker SOURCES bench_tracker.cpp LIBS kit_facetracker kit_cv frame_graphics frame_core dlib::dlib)
