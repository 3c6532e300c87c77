/*
 * Binds the bench components, their editable fields and callable methods to string names.
 * RegisterTestbenchTypes is the one entry point and runs three private groups; each component
 * appears in a single group, so no group relies on another. The strings repeat the C++ names but
 * are independent of them: renaming a member leaves its string as it was, and changing a string
 * breaks content that uses the old one.
 */
#include "game/testbench/register_testbench_types.h"

#include "engine/aim/aim_turret.h"
#include "engine/content/registration.h"
#include "engine/physics/rigidbody.h"
#include "engine/pool/template_pool.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/texture_2d.h"
#include "engine/ui/image.h"
#include "game/core/economy/weapon_data.h"
#include "game/planet/surface/setup.h"
#include "game/testbench/camera_ctrl.h"
#include "game/testbench/cluster_emitter.h"
#include "game/testbench/cursor_controller.h"
#include "game/testbench/cycle_ships.h"
#include "game/testbench/draw_line.h"
#include "game/testbench/fluid_ball_handler.h"
#include "game/testbench/fluid_handler.h"
#include "game/testbench/impact_creator.h"
#include "game/testbench/mesh_destroy.h"
#include "game/testbench/mesh_destroy_drelm.h"
#include "game/testbench/mesh_destroyer.h"
#include "game/testbench/mesh_hole_creator.h"
#include "game/testbench/mesh_vertex_destroyer.h"
#include "game/testbench/object_to_mouse_pos.h"
#include "game/testbench/pause_zentor.h"
#include "game/testbench/raycast_hit_example.h"
#include "game/testbench/rename_pool_name.h"
#include "game/testbench/test_damage_radius.h"
#include "game/testbench/turret_fire.h"
#include "game/testbench/ui_pointer.h"
#include "game/testbench/use_mouse_in_editor.h"
#include "game/testbench/weapon_collider.h"
#include "game/weapons/weapon_fire.h"

namespace valdrek {

namespace {

// Each call registers one component, and the chained Field and Method calls attach members to it.
// State that a component computes for itself can be left out, as the entries for TestDamageRadius
// and TurretFire show.
void RegisterBenches() {
  RegisterComponent<ImpactCreator>("ImpactCreator")
      .Field("mainCamera", &ImpactCreator::mainCamera)
      .Field("meshGenerator", &ImpactCreator::meshGenerator)
      .Field("weaponDamageRange", &ImpactCreator::weaponDamageRange)
      .Field("weaponDepthRange", &ImpactCreator::weaponDepthRange);
  // isHit, hitPos and hitDir are not listed because Update rewrites them, nor are the two ranges,
  // which fire() overwrites from weaponData. rayLength starts at 0, so content has to set it to
  // give the probe any reach.
  RegisterComponent<TestDamageRadius>("TestDamageRadius")
      .Field("layerMask", &TestDamageRadius::layerMask)
      .Field("rayLength", &TestDamageRadius::rayLength)
      .Field("meshGenerator", &TestDamageRadius::meshGenerator)
      .Field("weaponData", &TestDamageRadius::weaponData)
      .Field("weaponLevel", &TestDamageRadius::weaponLevel)
      .Method("fire", &TestDamageRadius::fire)
      .Method("addLevel", &TestDamageRadius::addLevel);
  // The two lists are matched by index, so content must supply at least as many turrets as
  // weapons; otherwise the bench neither fires nor aims. cam must be assigned too, since
  // TurretFire does not look up the main camera itself.
  RegisterComponent<TurretFire>("TurretFire")
      .Field("turret", &TurretFire::turret)
      .Field("weaponFire", &TurretFire::weaponFire)
      .Field("cam", &TurretFire::cam);
  RegisterComponent<ClusterEmitter>("ClusterEmitter")
      .Field("Clusters", &ClusterEmitter::Clusters)
      .Field("MaxClusters", &ClusterEmitter::MaxClusters)
      .Field("ClusterAcceleration", &ClusterEmitter::ClusterAcceleration)
      .Field("SpawnRate", &ClusterEmitter::SpawnRate)
      .Field("LifeTime", &ClusterEmitter::LifeTime)
      .Field("Size", &ClusterEmitter::Size)
      .Field("Shape", &ClusterEmitter::Shape);
  RegisterComponent<CycleShips>("CycleShips")
      .Field("ships", &CycleShips::ships)
      .Method("ActivateNextModel", &CycleShips::ActivateNextModel)
      .Method("addChildren", &CycleShips::addChildren);
  RegisterComponent<CameraCtrl>("CameraCtrl").Field("light", &CameraCtrl::light);
  RegisterComponent<DrawLine>("DrawLine")
      .Field("startPoint", &DrawLine::startPoint)
      .Field("target", &DrawLine::target)
      .Field("LineWidth", &DrawLine::LineWidth)
      .Field("lineMaterial", &DrawLine::lineMaterial);
}

void RegisterPrototypes() {
  RegisterComponent<FluidHandler>("FluidHandler")
      .Field("fluidBall", &FluidHandler::fluidBall)
      .Field("fluidBallLaunchPosition", &FluidHandler::fluidBallLaunchPosition)
      .Field("fluidBallLaunchVelocity", &FluidHandler::fluidBallLaunchVelocity)
      .Method("LaunchFluidBall", &FluidHandler::LaunchFluidBall);
  RegisterComponent<FluidBallHandler>("FluidBallHandler")
      .Field("charge", &FluidBallHandler::charge);
  // Only tuning values and the filter list are exposed. The dent itself needs a contact point and
  // is not registered as a method here, so it starts from a C++ call.
  RegisterComponent<MeshDestroyer>("MeshDestroyer")
      .Field("destroyRadius", &MeshDestroyer::destroyRadius)
      .Field("falloffFactor", &MeshDestroyer::falloffFactor)
      .Field("rotDuration", &MeshDestroyer::rotDuration)
      .Field("meshFilters", &MeshDestroyer::meshFilters);
  // The method is registered next to the radius it reads: sphereRadius has to be set before the
  // call, because the vertices left out are not kept anywhere in the component.
  RegisterComponent<MeshVertexDestroyer>("MeshVertexDestroyer")
      .Field("sphereRadius", &MeshVertexDestroyer::sphereRadius)
      .Method("DeleteVerticesOutsideSphere", &MeshVertexDestroyer::DeleteVerticesOutsideSphere);
  // ExplodeForce starts at 0, so the pieces separate with no push until content gives a value.
  RegisterComponent<MeshDestroy>("MeshDestroy")
      .Field("ExplodeForce", &MeshDestroy::ExplodeForce)
      .Method("do_DestroyMesh", &MeshDestroy::do_DestroyMesh);
  RegisterComponent<WeaponCollider>("WeaponCollider")
      .Field("rb", &WeaponCollider::rb)
      .Method("doFall", &WeaponCollider::doFall)
      .Method("resetPosition", &WeaponCollider::resetPosition);
  // The two placeholders have no members to bind, but their names still need registering for the
  // scenes that hold them.
  RegisterComponent<MeshHoleCreator>("MeshHoleCreator");
  RegisterComponent<MeshDestroyDrelm>("MeshDestroyDrelm");
}

void RegisterPointerAndEditorAids() {
  // doTap and doUpdate both start false, so the marker stays still until content turns one on.
  // hitRef is required as well; the camera is not listed because the component finds the main one.
  RegisterComponent<RaycastHitExample>("RaycastHitExample")
      .Field("targetLayer", &RaycastHitExample::targetLayer)
      .Field("hitRef", &RaycastHitExample::hitRef)
      .Field("doTap", &RaycastHitExample::doTap)
      .Field("doUpdate", &RaycastHitExample::doUpdate)
      .Field("tapEvent", &RaycastHitExample::tapEvent);
  RegisterComponent<CursorController>("CursorController")
      .Field("cursor", &CursorController::cursor)
      .Field("cursorClicked", &CursorController::cursorClicked)
      .Field("hotSpotCustom", &CursorController::hotSpotCustom)
      .Field("cursorMode", &CursorController::cursorMode)
      .Field("debug", &CursorController::debug)
      .Method("clickedCursor", &CursorController::clickedCursor)
      .Method("DefaultCursor", &CursorController::DefaultCursor);
  // cursorT has no default and nothing moves without it, while offsetZ already starts at 10.
  RegisterComponent<ObjectToMousePos>("ObjectToMousePos")
      .Field("cursorT", &ObjectToMousePos::cursorT)
      .Field("offsetZ", &ObjectToMousePos::offsetZ);
  RegisterComponent<UI_Pointer>("UI_Pointer")
      .Field("image", &UI_Pointer::image)
      .Field("cursorUp", &UI_Pointer::cursorUp)
      .Field("cursorDown", &UI_Pointer::cursorDown)
      .Method("updateSprite", &UI_Pointer::updateSprite);
  // Space is the default key, so this entry matters only where content wants another.
  RegisterComponent<PauseZentor>("PauseZentor").Field("key", &PauseZentor::key);
  // The name prefix is a private member and is not exposed, so content can trigger the renaming
  // but not alter its format.
  RegisterComponent<RenamePoolName>("RenamePoolName")
      .Method("renameObject", &RenamePoolName::renameObject);
  RegisterComponent<UseMouseInEditor>("UseMouseInEditor");
}

}  // namespace

void RegisterTestbenchTypes() {
  RegisterBenches();
  RegisterPrototypes();
  RegisterPointerAndEditorAids();
}

}  // namespace valdrek
