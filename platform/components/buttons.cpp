// Buttons with a picture: the glyph shown beside the caption of a push button (stdctrls.cpp), or hidden
// when it is empty.
#include "components/buttons.h"

#include <gtk/gtk.h>

TBitBtn::TBitBtn(TComponent* owner) : TButton(owner) {
    image_ = gtk_image_new();
    gtk_box_pack_start(GTK_BOX(box_), image_, FALSE, FALSE, 0);
    glyph_.OnChange = [this] { showGlyph(); };
}

void TBitBtn::showGlyph() {
    if (glyph_.Empty()) {
        gtk_image_clear(GTK_IMAGE(image_));
        gtk_widget_hide(image_);
    } else {
        gtk_image_set_from_pixbuf(GTK_IMAGE(image_), glyph_.pixbuf());
        gtk_widget_show(image_);
    }
}
