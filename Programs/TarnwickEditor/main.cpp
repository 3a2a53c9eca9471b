// TarnwickEditor: runs the project in the editor, or as a standalone game with -game. FEngineLoop
// (Private/EngineLoop.h) is the program; this only hands it the command line.
#include "EngineLoop.h"

int main(int ArgC, char** ArgV)
{
	return FEngineLoop::RunWithArgs(ArgC, ArgV);
}
