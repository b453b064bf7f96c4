/* Prints the darkest grey level (0 black ... 255 white) in a rectangle of
   the X11 window with the given title, in window coordinates: a picture
   read back from the screen, for tests that look for a drawn mark. */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stdio.h>
#include <stdlib.h>

#include "xfind.h"

int main(int argc, char** argv)
{
    if (argc != 6) {
        fprintf(stderr, "usage: xdarkest TITLE X Y WIDTH HEIGHT\n");
        return 2;
    }
    Display* d = XOpenDisplay(NULL);
    if (!d) {
        fprintf(stderr, "xdarkest: no display\n");
        return 2;
    }
    Window w = findByName(d, DefaultRootWindow(d), argv[1]);
    if (!w) {
        fprintf(stderr, "xdarkest: no window \"%s\"\n", argv[1]);
        XCloseDisplay(d);
        return 1;
    }
    const int x = atoi(argv[2]), y = atoi(argv[3]);
    const unsigned width = (unsigned)atoi(argv[4]), height = (unsigned)atoi(argv[5]);
    XImage* image = XGetImage(d, w, x, y, width, height, AllPlanes, ZPixmap);
    if (!image) {
        fprintf(stderr, "xdarkest: cannot read the rectangle\n");
        XCloseDisplay(d);
        return 1;
    }
    int darkest = 255;
    for (unsigned py = 0; py < height; ++py)
        for (unsigned px = 0; px < width; ++px) {
            const unsigned long p = XGetPixel(image, (int)px, (int)py);
            const int grey = (int)(((p >> 16) & 255) + ((p >> 8) & 255) + (p & 255)) / 3;
            if (grey < darkest)
                darkest = grey;
        }
    printf("%d\n", darkest);
    XDestroyImage(image);
    XCloseDisplay(d);
    return 0;
}
