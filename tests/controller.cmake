qmr_add_test(controller_tests
  SOURCES support/testBuild.cpp support/controllerFixture.cpp
          test_controller_geometry.cpp test_controller_votes.cpp test_controller_presence.cpp
          test_controller_keys.cpp test_controller_screen.cpp test_controller_camera.cpp
          test_controller_infotext_file.cpp
  LIBS qmr_app)
target_include_directories(controller_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/support)
