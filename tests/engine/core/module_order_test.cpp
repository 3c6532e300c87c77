// The engine's own modules tick in their declared places, whatever order they are made in.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/audio/audio_service.h"
#include "engine/core/engine.h"
#include "engine/input/finger_input.h"
#include "engine/input/input_state.h"
#include "engine/particles/particle_service.h"
#include "engine/physics/physics_world.h"
#include "engine/pool/pool_service.h"
#include "engine/render/debug_lines.h"
#include "engine/services/service_callbacks.h"
#include "engine/timers/effect_timer.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/button_clicks.h"
#include "engine/vcam/virtual_camera_service.h"

namespace valdrek {
namespace {

using ::testing::ElementsAre;

// Pairs a display name with the call that makes one module, so a creation order can be held as a
// list of indices into one shared vector of makers.
struct Maker {
  std::string name;
  std::function<EngineModule&(Engine&)> make;
};

// M appears only in the lambda's body, so it must be given explicitly at the call. The lambda
// captures nothing, and its EngineModule& return type lets makers of unrelated module types sit in
// the same vector.
template <class M>
Maker MakerOf(std::string name) {
  return {std::move(name), [](Engine& e) -> EngineModule& { return e.Get<M>(); }};
}

TEST(ModuleOrderTest, EngineModulesTickInTheWrittenFrameOrderWhateverOrderTheyWereMadeIn) {
  const std::vector<Maker> makers = {
      MakerOf<DebugLines>("DebugLines"),        MakerOf<ServiceCallbacks>("ServiceCallbacks"),
      MakerOf<VirtualCameraService>("Cameras"), MakerOf<InputState>("InputState"),
      MakerOf<FingerInput>("FingerInput"),      MakerOf<ButtonClicks>("ButtonClicks"),
      MakerOf<AudioService>("AudioService"),    MakerOf<PoolService>("PoolService"),
      MakerOf<PhysicsWorld>("PhysicsWorld"),    MakerOf<ParticleService>("ParticleService"),
      MakerOf<TweenManager>("TweenManager"),    MakerOf<EffectTimer>("EffectTimer"),
  };
  std::vector<std::vector<size_t>> orders;
  std::vector<size_t> order(makers.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  // Six orders are tried: as written, reversed, and four shuffles, each shuffle starting from the
  // result of the one before.
  orders.push_back(order);
  std::reverse(order.begin(), order.end());
  orders.push_back(order);
  // The fixed seed repeats the same shuffles on each run with a given standard library, so a
  // failing order can be reproduced.
  std::mt19937 rng(17);
  for (int i = 0; i < 4; ++i) {
    std::shuffle(order.begin(), order.end(), rng);
    orders.push_back(order);
  }
  for (const auto& making : orders) {
    SCOPED_TRACE(::testing::Message() << "made first: " << makers[making[0]].name);
    Engine engine;
    // Keyed by the EngineModule address, the same pointer type TickOrder yields, so lookups need
    // no cast back to the concrete module.
    std::map<const EngineModule*, std::string> names;
    for (size_t i : making) names[&makers[i].make(engine)] = makers[i].name;
    const auto order_in = [&](FramePhase phase) {
      std::vector<std::string> out;
      // at() throws for a module that no maker produced, so an unexpected module in a phase fails
      // the test instead of showing up as an empty name.
      for (const EngineModule* m : engine.TickOrder(phase)) out.push_back(names.at(m));
      return out;
    };
    // ElementsAre checks the whole list, so an extra or missing module fails as well as a swapped
    // pair. Cameras and ParticleService are each expected in two phases.
    EXPECT_THAT(order_in(FramePhase::Input),
                ElementsAre("DebugLines", "ServiceCallbacks", "Cameras", "InputState",
                            "FingerInput", "ButtonClicks", "AudioService"));
    EXPECT_THAT(order_in(FramePhase::Physics), ElementsAre("PhysicsWorld", "ParticleService"));
    EXPECT_THAT(order_in(FramePhase::Tweens), ElementsAre("TweenManager"));
    EXPECT_THAT(order_in(FramePhase::Timers), ElementsAre("EffectTimer"));
    EXPECT_THAT(order_in(FramePhase::EndOfFrame),
                ElementsAre("Cameras", "PoolService", "ParticleService"));
    engine.Run(3);  // and they tick there
  }
}

}  // namespace
}  // namespace valdrek
