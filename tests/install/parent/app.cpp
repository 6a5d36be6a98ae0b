/*
 * Calls the game's launch entry once and exits with 0.
 */
#include "game/app/GameApp.h"

int main() {
    vg::GameApp::onLaunch();
    return 0;
}
