#pragma once

/// The signals that ask a program to end (SIGTERM, SIGINT, SIGHUP), turned into a request that
/// the frame loop reads, so that the program ends the way quitting does: everything committed,
/// written and reported. A second signal of the same kind ends the program at once (the system's
/// default), for a program that does not get to its end.
namespace QuitSignals {

/// Installs the handlers. Call once at start, before a library (SDL) installs its own.
void Install();
/// The number of the signal that asked the program to end; 0 while none has. O(1), lock-free.
int Received();

}  // namespace QuitSignals
