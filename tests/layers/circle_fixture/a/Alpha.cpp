#include "game/a/Alpha.h"

#include "engine/Node.h"
#include "game/b/Beta.h"
