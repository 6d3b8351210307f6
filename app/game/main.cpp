// axe-defence: the desktop game in a window (SDL2 + OpenGL ES 3).

#include "app/game/game_program.h"

int main(int argc, char** argv) {
    app::GameProgram program;
    if (auto exitCode = program.Parse(argc, argv)) return *exitCode;
    if (auto exitCode = program.CheckPaths()) return *exitCode;
    program.RegisterContent();
    program.PrepareDataFolder();
    if (auto exitCode = program.StartHost()) return *exitCode;
    return program.Run();
}
