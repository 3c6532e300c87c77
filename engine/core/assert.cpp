/*
 * Reports a failed VALDREK_ASSERT and ends the process.
 */
#include "engine/core/assert.h"

#include <cstdio>
#include <cstdlib>

namespace valdrek {

// Flushes first because abort need not write out buffered output.
void AssertFailed(const char* condition, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: check failed: %s\n", file, line, condition);
  std::fflush(stderr);
  std::abort();
}

}  // namespace valdrek
