// axe-defence-sim: the game without a window, for a set number of frames or seconds.

#include "app/sim/sim_program.h"

int main(int argc, char** argv) {
    app::SimProgram program;
    if (auto exitCode = program.Parse(argc, argv)) return *exitCode;
    if (auto exitCode = program.CheckDataFolder()) return *exitCode;
    if (auto exitCode = program.PrepareOutputs()) return *exitCode;
    return program.Run();
}
