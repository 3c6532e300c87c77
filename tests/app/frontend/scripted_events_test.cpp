/*
 * Parses scripts of steps separated by semicolons, each a number, an event name and that event's
 * arguments, and checks which are accepted.
 */
#include "app/frontend/scripted_events.h"

#include <gtest/gtest.h>

namespace valdrek::frontend {
namespace {

TEST(ScriptedEventsTest, ReadsEveryKindAndRefusesMalformedSteps) {
  std::string error;
  ScriptedEvents good;
  EXPECT_TRUE(
      good.Parse("60:click:270:480;120:focus-lost;130:focus-gained;140:minimise;"
                 "150:restore;160:key:space;170:resize:800:600;200:close",
                 error))
      << error;
  EXPECT_FALSE(good.empty());
  ScriptedEvents none;
  // An empty script is valid and holds no events.
  EXPECT_TRUE(none.Parse("", error));
  EXPECT_TRUE(none.empty());
  for (const char* bad :
       {"click:1:2", "x:focus-lost", "5:click:1", "5:jump", "5:key", "5", "5:resize:800"}) {
    ScriptedEvents s;
    // Cleared so that the step's text found below comes from this parse.
    error.clear();
    EXPECT_FALSE(s.Parse(bad, error)) << bad;
    EXPECT_NE(error.find(bad), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace valdrek::frontend
