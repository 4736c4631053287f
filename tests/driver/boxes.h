// The program's message boxes as a user meets them: found among the toolkit's top-level windows when
// they open, read as they are shown, and answered with their own buttons.
#pragma once
#include <optional>
#include <string>
#include <vector>

typedef struct _GtkWidget GtkWidget;

namespace driver {

enum class BoxKind { Message, Error };

struct SeenBox {
    BoxKind kind;      // an error box has "Annuler" beside "OK"
    std::string text;  // the message as the box shows it
};

// From now on each message box that opens is added to `seen` and answered with `answer` at once: true
// for OK, false for Cancel, nothing to leave it open (answerOpenBox answers it then). Both are read
// when a box opens, so they must outlive the program's boxes.
void recordBoxes(std::vector<SeenBox>& seen, const std::optional<bool>& answer);
// Watches the boxes that open from now on, so that openBoxWidget knows which is innermost; recordBoxes
// and startProgram do it.
void watchBoxes();

// The message boxes on the screen now.
int openBoxCount();
// The innermost open box, the last one opened; nullptr when none is open.
GtkWidget* openBoxWidget();
// Clicks OK (or "Annuler") in the innermost open box; false when none is open.
bool answerOpenBox(bool ok);

}  // namespace driver
