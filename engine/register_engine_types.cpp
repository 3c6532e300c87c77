/*
 * Runs the registration function of each module included here, one after another, and does nothing
 * else itself. A new module needs both its include and its call added, or its types stay
 * unregistered when only this function is called.
 */
#include "engine/register_engine_types.h"

#include "engine/aim/register_aim_types.h"
#include "engine/audio/register_audio_types.h"
#include "engine/input/register_input_types.h"
#include "engine/particles/register_particle_types.h"
#include "engine/physics/register_physics_types.h"
#include "engine/pool/register_pool_types.h"
#include "engine/render/register_render_types.h"
#include "engine/tween/register_tween_types.h"
#include "engine/ui/register_ui_types.h"
#include "engine/vcam/register_vcam_types.h"

namespace valdrek {

void RegisterEngineTypes() {
  RegisterUiTypes();
  RegisterRenderTypes();
  RegisterPhysicsTypes();
  RegisterPoolTypes();
  RegisterParticleTypes();
  RegisterAudioTypes();
  RegisterInputTypes();
  RegisterTweenTypes();
  RegisterAimTypes();
  RegisterVcamTypes();
}

}  // namespace valdrek
