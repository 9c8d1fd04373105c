# The controller's helpers, and the controller as it runs (ControllerHarness:
# its real setup, update, draw and exit on a small data folder).
qmr_add_test(controller_tests
  SOURCES support/testBuild.cpp support/controllerFixture.cpp support/controllerHarness.cpp
          support/fixtureFaces.cpp support/outputCapture.cpp
          test_controller_geometry.cpp test_controller_votes.cpp test_controller_presence.cpp
          test_controller_keys.cpp test_controller_screen.cpp test_controller_camera.cpp
          test_controller_infotext_file.cpp
          test_controller_loop.cpp test_controller_drawlist.cpp
  LIBS qmr_app)
target_include_directories(controller_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/support)

# Writes the model that the controller tests train at run time on their
# training folder (fixtureFaces::writeModel), for a person to look at; run by
# hand.
add_executable(make_fixture_model support/makeFixtureModel.cpp support/fixtureFaces.cpp)
target_link_libraries(make_fixture_model PRIVATE qmr_recognizer)
target_include_directories(make_fixture_model PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/support ${CMAKE_SOURCE_DIR}/src)

# The built programs through their real entry point, each on a virtual
# display of its own, on the controller tests' small data folder.
qmr_add_test(lifecycle_tests
  SOURCES test_lifecycle.cpp support/testBuild.cpp support/controllerHarness.cpp support/fixtureFaces.cpp
          support/outputCapture.cpp
  LIBS qmr_app X11)
target_include_directories(lifecycle_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/support)
add_dependencies(lifecycle_tests QMR_22 QMR_21 screenshot)
