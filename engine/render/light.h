#pragma once
// Light: a light source's settings. Data only; shaders receive light directions through
// property blocks set by game code.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace valdrek {

template <class T>
class TypeBuilder;

enum class LightType { Spot, Directional, Point, Area };

class Light : public Component {
 public:
  LightType type = LightType::Point;
  Color color{1, 1, 1, 1};
  float intensity = 1;
  float range = 10;      // world units, point and spot lights
  float spotAngle = 30;  // degrees, spot lights

  static void Reflect(TypeBuilder<Light>& t);
};

}  // namespace valdrek
