/*
 * Checks that enum names written in content resolve to the right C++ values once the tween types
 * are registered, with lookups keyed by the enum type together with the name.
 */
#include "engine/tween/register_tween_types.h"

#include <gtest/gtest.h>

#include "engine/content/enum_names.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_modes.h"

namespace valdrek {
namespace {

TEST(RegisterTweenTypesTest, ContentNamesMapToTheEnumValues) {
  RegisterTweenTypes();
  RegisterTweenTypes();  // twice is harmless
  const struct {
    std::type_index type;
    const char* name;
    int value;
  } cases[] = {
      {typeid(TweenEase), "Unset", static_cast<int>(TweenEase::Unset)},
      {typeid(TweenEase), "InOutSine", static_cast<int>(TweenEase::InOutSine)},
      {typeid(TweenEase), "InOutBounce", static_cast<int>(TweenEase::InOutBounce)},
      {typeid(TweenRotateMode), "WorldAxisAdd", static_cast<int>(TweenRotateMode::WorldAxisAdd)},
      {typeid(TweenRotateMode), "FastBeyond360", static_cast<int>(TweenRotateMode::FastBeyond360)},
      {typeid(TweenLoopType), "Yoyo", static_cast<int>(TweenLoopType::Yoyo)},
      {typeid(TweenPathType), "CatmullRom", static_cast<int>(TweenPathType::CatmullRom)},
      {typeid(TweenPathMode), "Ignore", static_cast<int>(TweenPathMode::Ignore)},
  };
  // Find returns an optional, so a name that was not registered compares unequal to the int and
  // fails here, with the name in the message.
  for (const auto& c : cases) EXPECT_EQ(EnumNames::Find(c.type, c.name), c.value) << c.name;
  EXPECT_FALSE(EnumNames::Find(typeid(TweenEase), "Sideways").has_value());
  // "Linear" is a name of TweenPathType, so finding it under TweenPathMode would mean that names
  // leak from one enum to another.
  EXPECT_FALSE(EnumNames::Find(typeid(TweenPathMode), "Linear").has_value());
}

}  // namespace
}  // namespace valdrek
