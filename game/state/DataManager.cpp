#include "game/state/DataManager.h"

DataManager* DataManager::getInstance() {
    static DataManager* instance = new DataManager();
    return instance;
}
