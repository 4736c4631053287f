// The one road from a toolkit signal to a handler: skipped once the application is terminating, and an
// error the handler lets pass is shown in the error box.
#pragma once
#include <functional>

void dispatchEvent(const std::function<void()>& handler);
