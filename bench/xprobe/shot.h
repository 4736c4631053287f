/* Screenshots of part of a window, written as binary PPM files, and their comparison pixel for pixel. */
#pragma once
#include <X11/Xlib.h>

/* 0 once the rectangle (window coordinates) is written to the file. */
int grabToFile(Display* display, Window window, int x, int y, int width, int height, const char* path);
/* Prints how many pixels differ and lists the first of them; 0 when both files were read and are of
 * one size, whatever the number of differences. */
int compareFiles(const char* first, const char* second);
/* The pixels of a binary 8-bit PPM file (R, G, B bytes, row by row), or NULL; the caller frees them. */
unsigned char* readPpm(const char* path, int* width, int* height);
