#pragma once
// An OpenGL window for tests that draw for real (under Xvfb). Skips the test
// when there is no display.
#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include "ofGraphics.h"

namespace gltest {

class Window {
public:
    Window(int w, int h) : width(w), height(h) {
        if (!glfwInit()) return;
        glfwWindowHint(GLFW_DOUBLEBUFFER, GLFW_TRUE);
        window = glfwCreateWindow(w, h, "qmr test", nullptr, nullptr);
        if (!window) return;
        glfwMakeContextCurrent(window);
        glewExperimental = GL_TRUE;
        if (glewInit() != GLEW_OK) {
            glfwDestroyWindow(window);
            window = nullptr;
            return;
        }
        int fw = 0, fh = 0;
        glfwGetFramebufferSize(window, &fw, &fh);
        width = fw;
        height = fh;
        ofGraphicsContextCreated();
    }
    ~Window() {
        if (window) {
            ofGraphicsContextDestroyed();
            glfwDestroyWindow(window);
        }
        glfwTerminate();
    }
    bool ok() const { return window != nullptr; }
    // The pixel at (x, y), y downward, of the back buffer.
    void pixel(int x, int y, unsigned char out[3]) const {
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(x, height - 1 - y, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, out);
    }
    GLFWwindow* window = nullptr;
    int width, height;
};

}  // namespace gltest

#define QMR_REQUIRE_GL(win)                                                         \
    if (!(win).ok()) GTEST_SKIP() << "no OpenGL display (run under xvfb-run)"
