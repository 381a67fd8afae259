#include "platform/core/QuitSignals.h"

#include <signal.h>

#include <initializer_list>

namespace {

volatile sig_atomic_t received = 0;

void Remember(int signal) { received = signal; }

}  // namespace

namespace QuitSignals {

void Install() {
    struct sigaction action {};
    action.sa_handler = Remember;
    sigemptyset(&action.sa_mask);
    // Once only: the next one of its kind takes the default action and ends the program.
    action.sa_flags = SA_RESETHAND | SA_RESTART;
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &action, nullptr);
}

int Received() { return received; }

}  // namespace QuitSignals
