#include "game/units/Hostage.h"
