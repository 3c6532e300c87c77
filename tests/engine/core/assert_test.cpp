#include "engine/core/assert.h"

#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/core/ref.h"

namespace valdrek {
namespace {

// The checks must hold in the build people play (RelWithDebInfo and Release define NDEBUG).
TEST(AssertDeathTest, AFailedCheckNamesTheConditionFileAndLineInEveryBuild) {
  int index = -1;
  EXPECT_DEATH(VALDREK_ASSERT(index >= 0), "assert_test.cpp:[0-9]+: check failed: index >= 0");
}

TEST(AssertDeathTest, DereferencingAnEmptyRefStopsTheProgram) {
  Ref<Object> empty;
  EXPECT_DEATH((void)empty.operator->(), "dereferencing an empty Ref");
}

TEST(Assert, AHoldingCheckEvaluatesItsConditionOnce) {
  int calls = 0;
  VALDREK_ASSERT(++calls == 1);
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace valdrek
