find_package(X11 REQUIRED)
add_executable(screenshot ${CMAKE_CURRENT_SOURCE_DIR}/screenshot.cpp)
target_include_directories(screenshot PRIVATE ${OpenCV_INCLUDE_DIRS})
target_link_libraries(screenshot PRIVATE X11::X11 ${OpenCV_LIBS})
