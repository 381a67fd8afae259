#include "game/units/HostageController.h"

void HostageController::Awake() { instance = this; }

void HostageController::DisableHostages() {}
