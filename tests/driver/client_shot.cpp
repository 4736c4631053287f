// Reading the window's pixels back from the X server.
#include "client_shot.h"

#include "Unit1.h"

namespace driver {

std::ostream& operator<<(std::ostream& out, const Rgb& c) {
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

ClientShot::ClientShot(GtkWidget* container, int x, int y, int width, int height)
    : x_(x), y_(y), width_(width), height_(height) {
    // The drawing requests are flushed first so that the server's copy includes what the window
    // has asked to draw; a container without a GdkWindow leaves pixbuf_ null, so valid() is false
    // and every at() gives (-1, -1, -1).
    gdk_flush();
    GdkWindow* window = gtk_widget_get_window(container);
    if (window) pixbuf_ = gdk_pixbuf_get_from_drawable(nullptr, window, nullptr, x, y, 0, 0, width, height);
}

ClientShot::~ClientShot() {
    if (pixbuf_) g_object_unref(pixbuf_);
}

Rgb ClientShot::at(int x, int y) const {
    // Container coordinates become offsets in the rectangle: in a shot taken at (10, 20), 5 by 5,
    // at(12, 21) reads column 2 of row 1, and at(15, 20) is outside.
    const int col = x - x_, row = y - y_;
    if (!pixbuf_ || col < 0 || row < 0 || col >= width_ || row >= height_) return {-1, -1, -1};
    const guchar* p = gdk_pixbuf_get_pixels(pixbuf_) + row * gdk_pixbuf_get_rowstride(pixbuf_) +
                      col * gdk_pixbuf_get_n_channels(pixbuf_);
    return {p[0], p[1], p[2]};
}

bool ClientShot::operator==(const ClientShot& other) const {
    if (!pixbuf_ || !other.pixbuf_ || width_ != other.width_ || height_ != other.height_) return false;
    // Pixels are paired by their offset within each rectangle, so two shots of different places
    // compare only their content.
    for (int row = 0; row < height_; ++row)
        for (int col = 0; col < width_; ++col)
            if (at(x_ + col, y_ + row) != other.at(other.x_ + col, other.y_ + row)) return false;
    return true;
}

Rgb clientPixel(int x, int y) { return ClientShot(Form1->clientFixed(), x, y, 1, 1).at(x, y); }

}  // namespace driver
