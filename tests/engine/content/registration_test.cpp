/*
 * Checks which fields a component type has after registration: a type's own Reflect supplies them,
 * and a base's fields arrive only through an explicit Inherit. Both tests share the process-wide
 * TypeRegistry.
 */
#include "engine/content/registration.h"

#include <gtest/gtest.h>

#include "engine/core/component.h"

namespace valdrek {
namespace {

class RgReflected : public Component {
 public:
  int speed = 0;
  float scale = 1;
  static void Reflect(TypeBuilder<RgReflected>& t) {
    t.Field("speed", &RgReflected::speed).Field("scale", &RgReflected::scale);
  }
};

// Declares no Reflect of its own: the base's takes another builder and must not run for it.
class RgPlain : public RgReflected {};

std::vector<std::string> FieldNames(const std::type_info& type) {
  std::vector<std::string> names;
  // Find's result is used unchecked, so the type must be registered first.
  for (const FieldInfo& f : TypeRegistry::Get().Find(type)->fields) names.push_back(f.name);
  return names;
}

TEST(Registration, ATypeDeclaresItsOwnFieldsBesideItself) {
  RegisterComponent<RgReflected>("RgReflected");
  EXPECT_EQ(FieldNames(typeid(RgReflected)), (std::vector<std::string>{"speed", "scale"}));
}

TEST(Registration, ABaseClassReflectIsTakenOnlyThroughInherit) {
  RegisterComponent<RgReflected>("RgReflected");
  RegisterComponent<RgPlain>("RgPlain");
  EXPECT_TRUE(FieldNames(typeid(RgPlain)).empty());
  // Registering the type again gives a builder for it, and the base's two fields must then appear
  // once each.
  RegisterComponent<RgPlain>("RgPlain").Inherit<RgReflected>();
  EXPECT_EQ(FieldNames(typeid(RgPlain)), (std::vector<std::string>{"speed", "scale"}));
}

}  // namespace
}  // namespace valdrek
