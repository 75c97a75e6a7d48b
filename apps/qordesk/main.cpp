#include "shell/DeskProgram.h"

int main(int argc, char** argv) { return qor::shell::runDesk(argc, argv); }
