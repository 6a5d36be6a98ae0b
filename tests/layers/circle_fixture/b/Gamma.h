#pragma once
#include "game/a/Alpha.h"
