// Scroll Runner: read the command line and settings, then play in a window.
#include <string>
#include <vector>

#include "main/game_program.h"

int main(int argc, char** argv) {
  return sr::RunGameProgram(std::vector<std::string>(argv + 1, argv + argc)).status;
}
