#pragma once

#include <cstddef>
#include <cstdint>

/// A byte offset into the bound buffer, in the pointer form the GL's attribute calls take it.
inline const void* BufferOffset(size_t bytes) { return reinterpret_cast<const void*>(static_cast<uintptr_t>(bytes)); }
