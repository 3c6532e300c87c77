// What a component works out while it plays is not content's to set: a scene that writes
// such a field is told so in one line, while the designers' fields beside it still load.
#include <gtest/gtest.h>

#include <string>

#include "engine/log/log.h"
#include "tests/support/test_world.h"

namespace valdrek {
namespace {

using testing::TestWorld;

struct RuntimeField {
  const char* type;
  const char* field;
  const char* value;
  // Designers' fields of the same type, loaded in the same object ("" for none).
  const char* designers_fields;
};

std::string Scene(const RuntimeField& c, bool with_runtime_field) {
  std::string fields = c.designers_fields;
  if (with_runtime_field) {
    if (!fields.empty()) fields += ", ";
    fields += std::string("\"") + c.field + "\": " + c.value;
  }
  return std::string(R"({"objects": [{"name": "Holder", "components": [{"type": ")") + c.type +
         R"(", "fields": {)" + fields + "}}]}]}";
}

TEST(RegisterGameTypesTest, ContentCannotSetWhatAComponentWorksOutWhilePlaying) {
  const RuntimeField cases[] = {
      {"PlanetHealth", "maxHealth", "500", R"("planetLevel": 3, "replaceMat": false)"},
      {"PlanetHealth", "currentHealth", "1", R"("planetLevel": 3)"},
      {"PlanetHealth", "hasWon", "true", R"("planetLevel": 3)"},
      {"CurrencyStat", "currentAmount", "7", R"("lerpDuration": 2, "targetAmount": 42)"},
      {"CurrencyStat", "startAmount", "7", R"("lerpDuration": 2)"},
      {"SavingLoadingTest", "isPaused", "true", ""},
  };
  for (const RuntimeField& c : cases) {
    SCOPED_TRACE(std::string(c.type) + "." + c.field);
    {
      TestWorld world;
      world.LoadSceneJson("runtime_field", Scene(c, true));
      EXPECT_EQ(world.log().Count(LogLevel::Error, std::string("unknown field of ") + c.type), 1);
      EXPECT_EQ(world.log().Count(LogLevel::Error, std::string("fields.") + c.field), 1);
    }
    TestWorld world;
    EXPECT_TRUE(world.LoadSceneJson("designers_fields", Scene(c, false)));
    EXPECT_EQ(world.log().Count(LogLevel::Error, ""), 0);
  }
}

}  // namespace
}  // namespace valdrek
