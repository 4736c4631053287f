/* Screenshots of part of a window as binary PPM files, and their comparison pixel for pixel. */
#include "shot.h"

#include <X11/Xutil.h>
#include <stdio.h>
#include <stdlib.h>

/* Only the first this many differing pixels are printed; every difference is still counted in the
   total. */
#define LISTED 20

/* Returns 0 once the file is written, and -1 when the window area cannot be read or the file
   cannot be opened or closed. */
int grabToFile(Display* display, Window window, int x, int y, int width, int height, const char* path) {
    XImage* image = XGetImage(display, window, x, y, width, height, AllPlanes, ZPixmap);
    if (!image) return -1;
    FILE* file = fopen(path, "wb");
    if (!file) {
        XDestroyImage(image);
        return -1;
    }
    fprintf(file, "P6\n%d %d\n255\n", width, height);
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column) {
            unsigned long pixel = XGetPixel(image, column, row);
            /* Red, green and blue are taken from bits 16 to 23, 8 to 15 and 0 to 7 of each pixel,
               written row by row from the top. */
            unsigned char rgb[3] = {(pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF};
            fwrite(rgb, 1, 3, file);
        }
    XDestroyImage(image);
    /* A write that fails when the buffered data is flushed at close still gives -1. */
    return fclose(file) == 0 ? 0 : -1;
}

unsigned char* readPpm(const char* path, int* width, int* height) {
    FILE* file = fopen(path, "rb");
    if (!file) return NULL;
    unsigned char* pixels = NULL;
    /* Only the header grabToFile writes is accepted: P6, the size and a maximum of 255. The fgetc
       skips the one whitespace byte before the pixels. A short file gives NULL, and the caller
       frees a returned buffer. */
    if (fscanf(file, "P6 %d %d 255", width, height) == 2 && fgetc(file) != EOF && *width > 0 && *height > 0) {
        size_t size = (size_t)*width * *height * 3;
        pixels = malloc(size);
        if (pixels && fread(pixels, 1, size, file) != size) {
            free(pixels);
            pixels = NULL;
        }
    }
    fclose(file);
    return pixels;
}

/* Returns 2 when either file is unreadable or the sizes differ, and otherwise 0, however many
   pixels differ. Each listed pixel prints as x,y and then both colors in hex, for example "3,0
   FF0000 00FF00". */
int compareFiles(const char* first, const char* second) {
    int w1, h1, w2, h2;
    unsigned char* a = readPpm(first, &w1, &h1);
    unsigned char* b = readPpm(second, &w2, &h2);
    int status = 0;
    if (!a || !b || w1 != w2 || h1 != h2) {
        fprintf(stderr, "xprobe: %s and %s cannot be compared\n", first, second);
        status = 2;
    } else {
        long differing = 0;
        for (int y = 0; y < h1; ++y)
            for (int x = 0; x < w1; ++x) {
                const unsigned char* p = a + ((size_t)y * w1 + x) * 3;
                const unsigned char* q = b + ((size_t)y * w1 + x) * 3;
                if (p[0] == q[0] && p[1] == q[1] && p[2] == q[2]) continue;
                if (differing++ < LISTED)
                    printf("%d,%d %02X%02X%02X %02X%02X%02X\n", x, y, p[0], p[1], p[2], q[0], q[1], q[2]);
            }
        printf("%ld differing pixels\n", differing);
    }
    free(a);
    free(b);
    return status;
}
