// Text as the toolkit can show it. GTK takes only valid UTF-8, while a component keeps the bytes it was
// given (a player's name from another system, say), so every text is made displayable on its way out.
#pragma once
#include <glib.h>

#include <string>

// The text with every byte that is not part of valid UTF-8, a NUL among them, shown as U+FFFD.
inline std::string displayable(const std::string& text) {
    const auto length = static_cast<gssize>(text.size());
    if (g_utf8_validate(text.data(), length, nullptr)) return text;
    gchar* valid = g_utf8_make_valid(text.data(), length);
    std::string result = valid;
    g_free(valid);
    return result;
}
