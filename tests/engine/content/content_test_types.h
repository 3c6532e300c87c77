#pragma once
// Small component, asset, record and enum types that the content tests name in their JSON.
// Every name starts with "Ct" so it cannot clash with the engine's or the game's types.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/content/asset.h"
#include "engine/core/bound_event.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/numbers/large_number.h"

namespace valdrek::content_test {

// Lifecycle calls of every CtProbe, as "object name:Hook"; tests clear it first.
std::vector<std::string>& LifeTrace();

enum class CtMood { Calm = 0, Cheerful = 3, Angry = 7 };

struct CtLoot {
  std::string item;
  int count = 0;
  Ref<GameObject> holder;
};

// An asset whose divisor must not be 0 (checked by its registered Validate).
class CtCurve : public Asset {
 public:
  float divisor = 1;
  LargeNumber start;
  Ref<CtCurve> next;
};

// A target of scene-bound events: every registered method leaves a trace in a field.
class CtTarget : public Component {
 public:
  void Ping() { ++pings; }
  void Add(int n) { total += n; }
  void Scale(float f) { scale = f; }
  void Say(const std::string& text) { said = text; }
  void Toggle(bool on) { toggled = on; }

  int pings = 0;
  int total = 0;
  float scale = 0;
  std::string said;
  bool toggled = false;
};

// A second component type with a "Ping" method, to tell bindings with "type" apart.
class CtEcho : public Component {
 public:
  void Ping() { ++pings; }
  int pings = 0;
};

// One field of every kind the loader reads.
class CtSpinner : public Component {
 public:
  bool flag = false;
  int count = 0;
  int64_t wide = 0;
  uint8_t small = 0;
  float speed = 0;
  std::string label;
  Vector2 v2{0, 0};
  Vector3 v3{0, 0, 0};
  Vector4 v4{0, 0, 0, 0};
  Quaternion spin{1, 0, 0, 0};
  Color tint;
  Color glow;
  LargeNumber bigNumber;
  LargeNumber bigText;
  LargeNumber bigParts;
  CtMood moodByName = CtMood::Calm;
  CtMood moodByNumber = CtMood::Calm;
  Ref<GameObject> other;
  Ref<Transform> otherTransform;
  Ref<CtTarget> target;
  Ref<CtCurve> curve;
  Ref<GameObject> prefab;
  std::vector<Ref<GameObject>> list;
  std::vector<CtLoot> loot;
  BoundEvent onHit;
};

// Writes its lifecycle calls into LifeTrace().
class CtProbe : public Component {
 public:
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  void Note(const std::string& hook);
};

// A component whose default is invalid: its registered check wants lives above 0.
class CtStrict : public Component {
 public:
  int lives = 0;
};

// A registered base and a derived type that inherits its fields and methods. The mixin
// puts the base at a non-zero offset inside the derived object.
class CtBase : public Component {
 public:
  void Bump() { ++baseValue; }
  int baseValue = 0;
  Ref<GameObject> buddy;
};
struct CtMixin {
  virtual ~CtMixin() = default;
  double mixinData = 0;
};
class CtDerived : public CtMixin, public CtBase {
 public:
  int own = 0;
};

// Registers every type above once per process.
void RegisterContentTestTypes();

}  // namespace valdrek::content_test
