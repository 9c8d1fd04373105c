# The portrait grid, built from its own sources so the tests need only the
# frame and the font kit.
set(grid_sources ${CMAKE_SOURCE_DIR}/src/imageGrid.cpp ${CMAKE_SOURCE_DIR}/src/oneImage.cpp)
qmr_add_test(grid_tests SOURCES test_grid_setup.cpp test_grid_draw.cpp ${grid_sources} LIBS kit_ftgl frame)
target_include_directories(grid_tests PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
# Real OpenGL under a display (Xvfb); writes grid_screen.png beside itself.
qmr_add_test(grid_gl_tests SOURCES test_grid_opengl.cpp ${grid_sources} LIBS kit_ftgl frame PkgConfig::GLFW)
target_include_directories(grid_gl_tests PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
