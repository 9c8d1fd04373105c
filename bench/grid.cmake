# One big-grid and one small-grid frame under OpenGL against bare textured quads.
qmr_add_bench(grid_bench SOURCES bench_grid.cpp ${CMAKE_SOURCE_DIR}/src/imageGrid.cpp
  ${CMAKE_SOURCE_DIR}/src/oneImage.cpp LIBS kit_ftgl frame PkgConfig::GLFW)
target_include_directories(grid_bench PRIVATE ${CMAKE_SOURCE_DIR}/src)
