// The headless player: launches the game on the built content pack.
#include <iostream>

int main() {
    std::cout << "play: no game is attached yet\n";
    return 0;
}
