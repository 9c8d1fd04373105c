// Saves what the X display shows as a PNG: `screenshot OUT.png [X Y]...`,
// and prints "X Y R G B" for each pixel asked for. The tests and the
// README's pictures use it to see the running installation as a visitor
// does.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>

#include <opencv2/imgcodecs.hpp>

int main(int argc, char** argv) {
    if (argc < 2 || argc % 2 != 0) {
        std::fprintf(stderr, "usage: screenshot OUT.png [X Y]...\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "screenshot: cannot open the display\n");
        return 1;
    }
    Window root = DefaultRootWindow(display);
    XWindowAttributes attr;
    XGetWindowAttributes(display, root, &attr);
    XImage* image = XGetImage(display, root, 0, 0, attr.width, attr.height, AllPlanes, ZPixmap);
    if (!image) {
        std::fprintf(stderr, "screenshot: cannot read the screen\n");
        XCloseDisplay(display);
        return 1;
    }
    cv::Mat out(attr.height, attr.width, CV_8UC3);
    for (int y = 0; y < attr.height; y++) {
        for (int x = 0; x < attr.width; x++) {
            unsigned long p = XGetPixel(image, x, y);
            out.at<cv::Vec3b>(y, x) = cv::Vec3b((unsigned char)(p & image->blue_mask),
                                                (unsigned char)((p & image->green_mask) >> 8),
                                                (unsigned char)((p & image->red_mask) >> 16));
        }
    }
    XDestroyImage(image);
    XCloseDisplay(display);
    if (!cv::imwrite(argv[1], out)) {
        std::fprintf(stderr, "screenshot: cannot write %s\n", argv[1]);
        return 1;
    }
    for (int i = 2; i + 1 < argc; i += 2) {
        int x = std::atoi(argv[i]), y = std::atoi(argv[i + 1]);
        if (x < 0 || y < 0 || x >= out.cols || y >= out.rows) {
            std::printf("%d %d outside\n", x, y);
            continue;
        }
        cv::Vec3b p = out.at<cv::Vec3b>(y, x);
        std::printf("%d %d %d %d %d\n", x, y, p[2], p[1], p[0]);
    }
    return 0;
}
