#pragma once
#include "game/Top.h"
