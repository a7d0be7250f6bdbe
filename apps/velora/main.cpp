/*
 * Passes the arguments, less the program name, and the standard streams to app::main.
 */
#include "apps/velora/App.h"
#include "engine/core/Assert.h"

#include <iostream>

int main(int argc, char** argv) {
#ifdef VELORA_FP_TRAPS
  engine::enableFloatingPointTraps();
#endif
  std::vector<std::string> args(argv + 1, argv + argc);
  return app::main(args, std::cout, std::cerr);
}
