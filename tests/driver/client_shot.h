// The window's pixels as the X server holds them.
#pragma once
#include <gtk/gtk.h>

#include <ostream>

namespace driver {

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Rgb& c);

// A rectangle of a container's client area as the X server holds it; coordinates stay the container's.
class ClientShot {
public:
    ClientShot(GtkWidget* container, int x, int y, int width, int height);
    ClientShot(const ClientShot&) = delete;
    ClientShot& operator=(const ClientShot&) = delete;
    ~ClientShot();

    bool valid() const { return pixbuf_ != nullptr; }
    // The pixel at (x, y) of the container; (-1, -1, -1) outside the rectangle.
    Rgb at(int x, int y) const;
    // Both read, of one size, and alike pixel for pixel.
    bool operator==(const ClientShot& other) const;

private:
    int x_, y_, width_, height_;
    GdkPixbuf* pixbuf_ = nullptr;
};

// A pixel of the main window's client area.
Rgb clientPixel(int x, int y);

}  // namespace driver
