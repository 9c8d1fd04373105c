# The frame's graphics layer and the font kit.
qmr_add_test(graphics_tests SOURCES test_graphics_image.cpp test_graphics_drawing.cpp LIBS kit_ftgl frame)
# Real OpenGL, read back from the framebuffer; needs a display (Xvfb).
qmr_add_test(graphics_gl_tests SOURCES test_graphics_opengl.cpp LIBS kit_ftgl frame PkgConfig::GLFW)
