qmr_add_test(video_tests SOURCES test_video_grabber.cpp test_video_cv.cpp
  LIBS frame_testing frame_video kit_cv frame_graphics frame_core ${OpenCV_LIBS})
# The controller's camera choice and frame preparation over device lists and
# frames the grabber is handed by the test.
qmr_add_test(camera_tests SOURCES test_video_camera.cpp support/testBuild.cpp LIBS qmr_app)
target_include_directories(camera_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/support)
