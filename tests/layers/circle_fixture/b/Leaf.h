#pragma once
#include "game/a/Alpha.h"
#include "game/b/Gamma.h"
