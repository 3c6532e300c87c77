/*
 * Binds the names used in content to the engine's render enums, assets and components.
 */
#include "engine/render/register_render_types.h"

#include "engine/content/registration.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/mesh_asset.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture_2d.h"

namespace valdrek {

void RegisterRenderTypes() {
  // The lambda initialises a function-local static, so its body runs on the first call and later
  // calls skip it.
  static const bool done = [] {
    RegisterEnum<LightType>({{"Spot", 0}, {"Directional", 1}, {"Point", 2}, {"Area", 3}});
    // These numbers follow the declaration order of ShadowCastingMode; reordering the enum means
    // changing them too.
    RegisterEnum<ShadowCastingMode>({{"Off", 0}, {"On", 1}, {"TwoSided", 2}, {"ShadowsOnly", 3}});
    RegisterAsset<Material>("Material");
    // Content's "Mesh" is a MeshAsset, not the runtime Mesh class.
    RegisterAsset<MeshAsset>("Mesh");
    RegisterAsset<Texture2D>("Texture2D");
    RegisterComponent<MeshFilter>("MeshFilter");
    RegisterComponent<MeshRenderer>("MeshRenderer");
    RegisterComponent<LineRenderer>("LineRenderer");
    RegisterComponent<Camera>("Camera");
    RegisterComponent<Light>("Light");
    return true;
  }();
  (void)done;
}

}  // namespace valdrek
