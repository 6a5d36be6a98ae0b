#include "game/shell/SUIManager.h"

SUIManager* SUIManager::getInstance() {
    static SUIManager* instance = new SUIManager();
    return instance;
}
