#pragma once

#include "app/AppOptions.h"

/// Runs the game without window or sound at fixed 1/60 s frames, as fast as the machine allows.
/// Returns the process exit status.
int RunHeadless(const AppOptions& options);
