add_executable(demo_settings ${CMAKE_CURRENT_SOURCE_DIR}/demo_settings.cpp ${CMAKE_SOURCE_DIR}/src/build22.cpp)
target_link_libraries(demo_settings PRIVATE qmr_app)
