/*
 * Start finds the three child objects by name and caches their renderers; Update then writes the
 * vector from the celestial body to the sun into each renderer's property block, under a different
 * property name for each.
 */
#include "game/planet/light_source.h"

#include "engine/content/registration.h"
#include "engine/render/renderer.h"

namespace valdrek {

namespace {
// Searches direct children only and takes the first match; with no match both references stay as
// they were, and Write skips a null renderer.
void Child(Transform& parent, const char* name, Ref<GameObject>& object, Ref<Renderer>& renderer) {
  for (Transform* c : parent.children()) {
    if (c->gameObject().name() != name) continue;
    object = &c->gameObject();
    renderer = c->GetComponent<Renderer>();
    return;
  }
}

void Write(Renderer* r, MaterialPropertyBlock& kept, const char* property, Vector3 direction) {
  if (r == nullptr) return;
  MaterialPropertyBlock block;
  // Starting from the renderer's current block keeps its other properties when the block is set
  // again.
  r->GetPropertyBlock(block);
  block.SetVector(property, Vector4(direction, 0.0f));
  r->SetPropertyBlock(block);
  kept = block;
}
}  // namespace

void LightSource::Start() {
  Celestial = &gameObject();
  Child(transform(), "Planet", Planet, PlanetM);
  Child(transform(), "Atmosphere", Atmosphere, AtmosphereM);
  Child(transform(), "Rings", Rings, RingsM);
}

void LightSource::Update() {
  if (!Sun) return;
  IlluminationSource = &Sun->transform();
  const Vector3 origin = Celestial ? Celestial->transform().position() : transform().position();
  // Not normalised: a sun at (10, 0, 0) and a body at (4, 0, 0) give (6, 0, 0).
  const Vector3 direction = Sun->transform().position() - origin;
  Write(PlanetM.get(), _propBlockPlanet, "_LightSource", direction);
  Write(AtmosphereM.get(), _propBlockAtmosphere, "_LightSourceAtmo", direction);
  Write(RingsM.get(), _propBlockRings, "_LightSourceRings", direction);
}

void LightSource::Reflect(TypeBuilder<LightSource>& t) {
  t.Field("Sun", &LightSource::Sun);
}

}  // namespace valdrek
