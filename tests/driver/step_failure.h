// What the driver does when a step cannot be taken as a pupil would take it (a click on a button that is
// disabled, hidden or covered): it tells the handler why and leaves the window as it was.
#pragma once
#include <functional>
#include <string>

namespace driver {
// By default the reason is printed and the process stops: a benchmark or a fuzz target has no test
// to fail. A test framework sets its own.
void setStepFailureHandler(std::function<void(const std::string& why)> handler);
void stepFailed(const std::string& why);
}  // namespace driver
