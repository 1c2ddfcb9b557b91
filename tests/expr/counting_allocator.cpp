// Kept apart from the tests that read the count: where these replacements
// are inlined beside a new-expression, GCC 12 takes their free for one that
// does not match the new (-Wmismatched-new-delete).
#include "tests/expr/counting_allocator.h"

#include <cstdlib>
#include <new>

namespace {

std::size_t allocations = 0;

}  // namespace

std::size_t AllocationCount() { return allocations; }

void* operator new(std::size_t size) {
  ++allocations;
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
// GoogleTest 1.15 allocates with the nothrow form; left to the sanitizer's
// own, it would be freed here by a malloc-family delete.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  ++allocations;
  return std::malloc(size == 0 ? 1 : size);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
