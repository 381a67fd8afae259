/*
 * Builds an engine and checks that one frame runs through.
 */
#include <gtest/gtest.h>
#include "platform/Engine.h"
TEST(Smoke, Builds) { Engine e; e.Frame(0.02); SUCCEED(); }
