#include "game/shell/SUIManager.h"
