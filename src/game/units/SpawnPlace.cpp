#include "game/units/SpawnPlace.h"
