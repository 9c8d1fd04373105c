qmr_add_test(core_tests SOURCES test_core_utils.cpp test_core_events.cpp LIBS frame_core)
