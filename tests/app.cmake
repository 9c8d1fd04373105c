qmr_add_test(app_tests SOURCES test_app_runner.cpp LIBS frame)
