#pragma once

/// Brings up to `count` pooled zombies into play the way the wave spawner does; the number
/// brought. For benchmarks and demonstrations in the window and the page.
int SpawnPooledZombies(int count);
