/*
 * Gives the program one function for reading HOLDOUT_VERSION as a C string.
 */
#include "content/GameVersion.h"

const char* GameVersion() { return HOLDOUT_VERSION; }
