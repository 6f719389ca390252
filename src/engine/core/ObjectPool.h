#pragma once
// What the free lists behind Object::operator new hold (see Object.h), for benchmarks and memory
// reports: the heap counts their chunks once, not the objects in them.
#include <cstddef>

namespace engine::detail {

// Bytes of the cells now handed out to living objects and components (0 in sanitizer builds,
// which use the plain heap).
std::size_t PooledObjectBytes();

}  // namespace engine::detail
