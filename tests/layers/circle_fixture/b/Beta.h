#pragma once
#include "Gamma.h"
