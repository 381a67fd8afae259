#pragma once

/// What the renderer's last frame drew; for benchmarks and tests.
struct RenderStats {
    int drawCalls = 0;
    int instances = 0;
    int culled = 0;
    int culledGroups = 0;  // whole subtrees skipped by their RenderBounds
    int coarse = 0;        // instances drawn with a coarser cut of their shape than the finest
    int billboards = 0;
    int uiQuads = 0;
};
