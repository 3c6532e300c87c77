/*
 * Binds the names used in content to the enums, assets and components of the render layer. Each
 * chain names a type and then ties content keys to its members, so renaming a key here changes
 * what content must write, while renaming a member does not. Members left out of a chain, such as
 * a renderer's motion-vector mode, are not bound to a key here.
 */
#include "engine/render/register_render_types.h"

#include "engine/content/registration.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/mesh_asset.h"
#include "engine/render/mesh_codec.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture_2d.h"

namespace valdrek {

void RegisterRenderTypes() {
  // Initialising a function-local static runs the lambda once, even when several threads arrive
  // together; later calls skip the registrations.
  static const bool done = [] {
    RegisterEnum<LightType>({{"Spot", 0}, {"Directional", 1}, {"Point", 2}, {"Area", 3}});
    // These numbers follow the enum's declaration order, so reordering ShadowCastingMode means
    // changing them too.
    RegisterEnum<ShadowCastingMode>({{"Off", 0}, {"On", 1}, {"TwoSided", 2}, {"ShadowsOnly", 3}});
    RegisterAsset<Material>("Material")
        .Field("shader", &Material::shader)
        .Field("color", &Material::color)
        .Field("mainTexture", &Material::mainTexture)
        .Field("mainTextureScale", &Material::mainTextureScale)
        .Field("mainTextureOffset", &Material::mainTextureOffset);
    // Content calls this type "Mesh", not MeshAsset. The validator returns Check()'s text, where
    // an empty string means the lists are usable.
    RegisterAsset<MeshAsset>("Mesh")
        .Field("vertices", &MeshAsset::vertices)
        .Field("normals", &MeshAsset::normals)
        .Field("uv", &MeshAsset::uv)
        .Field("colors", &MeshAsset::colors)
        .Field("triangles", &MeshAsset::triangles)
        .Validate([](const MeshAsset& m) { return m.Check(); });
    // Width and height are plain fields given by content; nothing here measures the picture.
    RegisterAsset<Texture2D>("Texture2D")
        .Field("texture", &Texture2D::texture)
        .Field("width", &Texture2D::width)
        .Field("height", &Texture2D::height);
    // The FieldCodec in mesh_codec.h lets this field take either a primitive name or a mesh asset
    // path, so that include must stay.
    RegisterComponent<MeshFilter>("MeshFilter").Field("sharedMesh", &MeshFilter::sharedMesh);
    // The key "materials" fills the shared slots, not the materials() method, which would make a
    // copy for every slot.
    RegisterComponent<MeshRenderer>("MeshRenderer")
        .Field("materials", &MeshRenderer::sharedMaterials)
        .Field("shadowCastingMode", &MeshRenderer::shadowCastingMode)
        .Field("receiveShadows", &MeshRenderer::receiveShadows);
    RegisterComponent<LineRenderer>("LineRenderer")
        .Field("materials", &LineRenderer::sharedMaterials)
        .Field("startWidth", &LineRenderer::startWidth)
        .Field("endWidth", &LineRenderer::endWidth)
        .Field("startColor", &LineRenderer::startColor)
        .Field("endColor", &LineRenderer::endColor)
        .Field("useWorldSpace", &LineRenderer::useWorldSpace)
        .Field("loop", &LineRenderer::loop);
    RegisterComponent<Camera>("Camera")
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("orthographic", &Camera::orthographic)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("depth", &Camera::depth)
        .Field("backgroundColor", &Camera::backgroundColor);
    RegisterComponent<Light>("Light")
        .Field("type", &Light::type)
        .Field("color", &Light::color)
        .Field("intensity", &Light::intensity)
        .Field("range", &Light::range)
        .Field("spotAngle", &Light::spotAngle);
    return true;
  }();
  (void)done;
}

}  // namespace valdrek
