#include "apps/velora/App.h"

#include <iostream>

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return app::main(args, std::cout, std::cerr);
}
