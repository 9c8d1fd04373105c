# The demo portraits, names and fonts.
add_executable(demo_portraits ${CMAKE_CURRENT_SOURCE_DIR}/demo_portraits.cpp)
target_include_directories(demo_portraits PRIVATE ${OpenCV_INCLUDE_DIRS})
target_link_libraries(demo_portraits PRIVATE ${OpenCV_LIBS})
