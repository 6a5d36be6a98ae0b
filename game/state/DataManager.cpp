#include "game/state/DataManager.h"
