qmr_add_test(tracker_tests SOURCES test_tracker_faces.cpp test_tracker_threaded.cpp test_tracker_cascade.cpp
  LIBS kit_facetracker kit_cv frame_graphics frame_core)
