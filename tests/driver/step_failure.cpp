// Reporting a step that a pupil could not take.
#include "step_failure.h"

#include <cstdio>
#include <cstdlib>

namespace driver {

namespace {
std::function<void(const std::string&)>& handler() {
    static std::function<void(const std::string&)> current;
    return current;
}
}  // namespace

void setStepFailureHandler(std::function<void(const std::string& why)> newHandler) {
    handler() = std::move(newHandler);
}

void stepFailed(const std::string& why) {
    if (handler()) {
        handler()(why);
        return;
    }
    std::fprintf(stderr, "tivolane driver: %s\n", why.c_str());
    std::abort();
}

}  // namespace driver
