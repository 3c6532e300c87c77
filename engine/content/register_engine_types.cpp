/*
 * Fills the process-wide type registry with the UI, rendering and physics types listed here, then
 * calls the registration functions of the other engine modules. Each chain ties a name used in
 * content to a member pointer, so loading and event binding can reach the member by string. The
 * whole sequence runs inside the initializer of one function-local static, which limits it to a
 * single pass per process.
 */
#include "engine/content/register_engine_types.h"

#include "engine/audio/register_audio_types.h"
#include "engine/content/mesh_codec.h"
#include "engine/content/registration.h"
#include "engine/input/register_input_types.h"
#include "engine/particles/register_particle_types.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/pool/register_pool_types.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/mesh_asset.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/tween/register_tween_types.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/vcam/register_vcam_types.h"

namespace valdrek {

namespace {

void RegisterUi() {
  RegisterComponent<Text>("Text")
      .Field("text", &Text::text)
      .Field("color", &Text::color)
      .Field("fontSize", &Text::fontSize);
  RegisterComponent<Image>("Image")
      .Field("color", &Image::color)
      .Field("fillAmount", &Image::fillAmount)
      .Field("sprite", &Image::sprite)
      .Field("size", &Image::size);
  // Click is registered as a method, not just onClick as a field, so a scene binding on another
  // object can press this button by name. BoundEvent::Invoke logs an error and moves on when a
  // method name is not registered.
  RegisterComponent<Button>("Button")
      .Field("interactable", &Button::interactable)
      .Field("onClick", &Button::onClick)
      .Method("Click", &Button::Click);
  RegisterComponent<Canvas>("Canvas").Field("sortingOrder", &Canvas::sortingOrder);
}

void RegisterRender() {
  // Enum names go to EnumNames, keyed by C++ type, not to the TypeRegistry. The numbers are
  // written by hand and nothing in these calls compares them with the enumerators, so renumbering
  // an enum means editing its list too.
  RegisterEnum<LightType>({{"Spot", 0}, {"Directional", 1}, {"Point", 2}, {"Area", 3}});
  RegisterEnum<ShadowCastingMode>({{"Off", 0}, {"On", 1}, {"TwoSided", 2}, {"ShadowsOnly", 3}});
  RegisterAsset<Material>("Material")
      .Field("shader", &Material::shader)
      .Field("color", &Material::color)
      .Field("mainTexture", &Material::mainTexture)
      .Field("mainTextureScale", &Material::mainTextureScale)
      .Field("mainTextureOffset", &Material::mainTextureOffset);
  // Check gets the whole mesh after its fields are loaded, so it can judge the arrays together
  // rather than one at a time.
  RegisterAsset<MeshAsset>("Mesh")
      .Field("vertices", &MeshAsset::vertices)
      .Field("normals", &MeshAsset::normals)
      .Field("uv", &MeshAsset::uv)
      .Field("colors", &MeshAsset::colors)
      .Field("triangles", &MeshAsset::triangles)
      .Validate([](const MeshAsset& m) { return m.Check(); });
  RegisterComponent<MeshFilter>("MeshFilter").Field("sharedMesh", &MeshFilter::sharedMesh);
  // The string is what content uses, and it may differ from the member: "materials" loads
  // sharedMaterials. Renaming the member leaves content alone, while changing the string breaks
  // it.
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
}

void RegisterPhysics() {
  // A member declared in a base class gives a pointer to a member of that base. Field accepts it
  // because it deduces the member's class separately from the registered type.
  RegisterComponent<SphereCollider>("SphereCollider")
      .Field("isTrigger", &SphereCollider::isTrigger)
      .Field("center", &SphereCollider::center)
      .Field("radius", &SphereCollider::radius);
  RegisterComponent<BoxCollider>("BoxCollider")
      .Field("isTrigger", &BoxCollider::isTrigger)
      .Field("center", &BoxCollider::center)
      .Field("size", &BoxCollider::size);
  RegisterComponent<MeshCollider>("MeshCollider")
      .Field("isTrigger", &MeshCollider::isTrigger)
      .Field("convex", &MeshCollider::convex);
  RegisterComponent<Rigidbody>("Rigidbody")
      .Field("mass", &Rigidbody::mass)
      .Field("drag", &Rigidbody::drag)
      .Field("angularDrag", &Rigidbody::angularDrag)
      .Field("useGravity", &Rigidbody::useGravity)
      .Field("isKinematic", &Rigidbody::isKinematic)
      .Field("freezeRotation", &Rigidbody::freezeRotation);
}

}  // namespace

void RegisterEngineTypes() {
  // The language runs this initializer once, even with several threads calling. Nothing called
  // inside may call RegisterEngineTypes again, since re-entering a static's initialization is
  // undefined.
  static const bool done = [] {
    RegisterUi();
    RegisterRender();
    RegisterPhysics();
    // Inherit looks up its base when it is called and copies nothing if the base is absent, so a
    // module that inherits from a type registered above has to stay below it.
    RegisterPoolTypes();
    RegisterParticleTypes();
    RegisterAudioTypes();
    RegisterInputTypes();
    RegisterTweenTypes();
    RegisterVcamTypes();
    // The value carries no meaning; it only gives the static something to hold.
    return true;
  }();
  (void)done;
}

}  // namespace valdrek
