// axe-defence in a browser page (WebAssembly, WebGL 2): the page's address query is the command
// line; main() returns once the page runs the game on its animation frames.

#include "app/web/page_probe.h"
#include "app/web/web_program.h"

int main(int argc, char** argv) {
    static app::WebProgram program;  // lives on after main(): the page goes on running it
    if (auto exitCode = program.Parse(argc, argv)) return *exitCode;
    program.RegisterContent();
    if (auto exitCode = program.OpenHost()) return *exitCode;
    app::PageProbe::Watch(program.host());
    program.Run();
    return 0;
}
