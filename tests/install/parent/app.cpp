#include "game/app/GameApp.h"

int main() {
    GameApp::onLaunch();
    return 0;
}
