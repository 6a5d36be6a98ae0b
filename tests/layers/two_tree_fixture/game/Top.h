#pragma once
#include "engine/Bottom.h"
