/*
 * Registers the test bench components, each under a string equal to its class name.
 * RegisterTestbenchTypes is the one entry point and runs three file-local helpers, which split the
 * list by kind. A new bench needs its header included above and one line in a helper.
 */
#include "game/testbench/register_testbench_types.h"

#include "engine/content/registration.h"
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

namespace valdrek {

namespace {

// The type argument is checked by the compiler, the string is not: a misspelt name still builds
// and registers the type under the wrong name.
void RegisterBenches() {
  RegisterComponent<ImpactCreator>("ImpactCreator");
  RegisterComponent<TestDamageRadius>("TestDamageRadius");
  RegisterComponent<TurretFire>("TurretFire");
  RegisterComponent<ClusterEmitter>("ClusterEmitter");
  RegisterComponent<CycleShips>("CycleShips");
  RegisterComponent<CameraCtrl>("CameraCtrl");
  RegisterComponent<DrawLine>("DrawLine");
}

// MeshDestroy, MeshDestroyer and MeshDestroyDrelm are three separate types with nearly equal
// names, so type and string must be matched with care here.
void RegisterPrototypes() {
  RegisterComponent<FluidHandler>("FluidHandler");
  RegisterComponent<FluidBallHandler>("FluidBallHandler");
  RegisterComponent<MeshDestroyer>("MeshDestroyer");
  RegisterComponent<MeshVertexDestroyer>("MeshVertexDestroyer");
  RegisterComponent<MeshDestroy>("MeshDestroy");
  RegisterComponent<WeaponCollider>("WeaponCollider");
  RegisterComponent<MeshHoleCreator>("MeshHoleCreator");
  RegisterComponent<MeshDestroyDrelm>("MeshDestroyDrelm");
}

void RegisterPointerAndEditorAids() {
  RegisterComponent<RaycastHitExample>("RaycastHitExample");
  RegisterComponent<CursorController>("CursorController");
  RegisterComponent<ObjectToMousePos>("ObjectToMousePos");
  RegisterComponent<UI_Pointer>("UI_Pointer");
  RegisterComponent<PauseZentor>("PauseZentor");
  RegisterComponent<RenamePoolName>("RenamePoolName");
  // UseMouseInEditor declares no Reflect, so it brings no field or method names of its own; its
  // one pointer is filled in Awake.
  RegisterComponent<UseMouseInEditor>("UseMouseInEditor");
}

}  // namespace

// The helpers share no state and no type appears in two of them, so a type can move from one group
// to another without changing its registered name.
void RegisterTestbenchTypes() {
  RegisterBenches();
  RegisterPrototypes();
  RegisterPointerAndEditorAids();
}

}  // namespace valdrek
