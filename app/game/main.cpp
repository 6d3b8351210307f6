// axe-defence: the desktop game. The window and renderer are not built yet.

#include <iostream>

int main() {
    std::cerr << "axe-defence: the desktop window is not there yet; the headless simulator "
                 "(build/bin/axe-defence-sim) runs the game for now\n";
    return 1;
}
