// A program run in a working folder on the service doubles, without a toolkit or windows: for
// tests of the logic below the windows, which the Windows core build runs too.
#pragma once

#include <filesystem>

#include "run/program.h"
#include "support/service_doubles.h"

namespace quorvane::testing {

struct ProgramDoubles : ServiceDoubles {
    explicit ProgramDoubles(const std::filesystem::path& folder) : program(Services(), folder) {}

    run::Program program;
};

}  // namespace quorvane::testing
