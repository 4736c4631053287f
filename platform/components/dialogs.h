// Modal message boxes: the one-button message box and the error box. While one is open the window takes
// no input, and timers and paints go on.
#pragma once
#include <functional>
#include <optional>
#include <string>

typedef struct _GtkWidget GtkWidget;

// Shows text with one OK button; returns when the user has closed the box.
void ShowMessage(const std::string& text);
// Shows an error with OK and Cancel ("Annuler"); false only when the user chose Cancel.
bool ShowErrorBox(const std::string& text);

// For tests: an observer that is told each box when it opens and may answer it.
namespace testhooks {
enum class BoxKind { Message, Error };
// Returns true for OK, false for Cancel, or nothing to leave the box open.
using BoxObserver = std::function<std::optional<bool>(BoxKind kind, const std::string& text)>;
void setBoxObserver(BoxObserver observer);
// Answers the innermost open box; false when none is open.
bool answerOpenBox(bool ok);
int openBoxCount();
// The innermost open box's window, so that a test can send it real events; nullptr when none is open.
GtkWidget* openBoxWidget();
}  // namespace testhooks
