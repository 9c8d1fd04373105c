# The panel kit and its settings files.
qmr_add_test(gui_tests SOURCES test_gui_settings.cpp test_gui_fuzz.cpp test_gui_panel.cpp LIBS kit_gui)
qmr_add_test(gui_screen_tests SOURCES test_gui_screen.cpp LIBS kit_gui)
# The controller's panels, built through ofApp.
qmr_add_test(gui_app_tests SOURCES test_gui_app.cpp support/testBuild.cpp LIBS qmr_app)
target_include_directories(gui_app_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/support)
