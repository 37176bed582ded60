// The layer's clock for the program: the presenter's when there is one, the
// test's otherwise, so speeds and rates are testable headless.

#include "platform/core.h"

std::uint64_t GetTickCount64() { return static_cast<std::uint64_t>(platform::core::nowMicroseconds() / 1000); }
