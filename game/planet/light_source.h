#pragma once
// LightSource: hands the direction to the sun to the planet, atmosphere and ring shaders
// every frame.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/render/material_property_block.h"

namespace valdrek {

class Renderer;
template <class T>
class TypeBuilder;

class LightSource : public Component {
 public:
  Ref<GameObject> Celestial;
  Ref<GameObject> Planet;
  Ref<GameObject> Atmosphere;
  Ref<GameObject> Rings;
  Ref<Transform> IlluminationSource;
  MaterialPropertyBlock _propBlockPlanet, _propBlockAtmosphere, _propBlockRings;
  Ref<Renderer> PlanetM, RingsM, AtmosphereM;
  Ref<GameObject> Sun;

  void Start() override;
  void Update() override;

  static void Reflect(TypeBuilder<LightSource>& t);
};

}  // namespace valdrek
