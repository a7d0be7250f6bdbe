#pragma once
#include "apps/velora/CommandLine.h"

#include <iosfwd>

namespace app {

/// Runs velora with parsed options; returns the process exit status.
int run(const Options& options, std::ostream& out, std::ostream& err);

/// Parses the arguments (without the program name) and runs.
int main(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace app
