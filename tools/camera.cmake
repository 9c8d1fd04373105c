# The tracker's model folder and the recorded camera of the demo data.
add_executable(demo_camera ${CMAKE_CURRENT_SOURCE_DIR}/demo_camera.cpp)
target_link_libraries(demo_camera PRIVATE kit_facetracker dlib::dlib ${OpenCV_LIBS})
