#pragma once
// VALDREK_ASSERT: a check for a programmer's mistake that stays on in every build, Release
// included. A failed check prints the condition, the file and the line, then aborts.
// Bad data from outside (a save file, content, an argument) is not a programmer's mistake:
// it is logged and answered with a safe value, never asserted.
//
//   VALDREK_ASSERT(index >= 0);
//   VALDREK_ASSERT(p != nullptr && "dereferencing an empty Ref");

namespace valdrek {

// Prints "file:line: check failed: condition" to standard error and aborts.
[[noreturn]] void AssertFailed(const char* condition, const char* file, int line);

}  // namespace valdrek

#define VALDREK_ASSERT(condition)                              \
  do {                                                         \
    if (!(condition)) [[unlikely]]                             \
      ::valdrek::AssertFailed(#condition, __FILE__, __LINE__); \
  } while (false)
