/*
 * Emits drifting clones from a fixed pool instead of creating and destroying them. Start checks
 * the sources, builds MaxClusters hidden clones and launches SpawnRoutine, which shows one hidden
 * clone at a time; Update moves the visible ones and hides them when their time is up, which
 * returns them to the pool. _clusters and _clustersLifetime are parallel lists, so an entry in one
 * must keep its index in the other.
 */
#include "game/testbench/cluster_emitter.h"

#include <algorithm>

#include "engine/content/instantiate.h"
#include "engine/content/registration.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace valdrek {

namespace {
float ScaleFrom(Vector2 range) {
  return Random::Range(range.x, range.y);
}
}  // namespace

void ClusterEmitter::Start() {
  if (Clusters.empty())
    return (void)fault_.Report(*this, "ClusterEmitter", "no Clusters to clone; nothing emitted");
  // Checked for the whole list up front, because the random pick below dereferences whichever
  // entry it draws.
  if (std::any_of(Clusters.begin(), Clusters.end(), [](const auto& c) { return !c; }))
    return (void)fault_.Report(*this, "ClusterEmitter",
                               "an entry of Clusters is empty; nothing emitted");
  for (int i = 0; i < MaxClusters; ++i) {
    const Transform& source =
        *Clusters[static_cast<size_t>(Random::Range(0, static_cast<int>(Clusters.size())))];
    GameObject& clone =
        Instantiate(source.gameObject(), transform().position(), Random::rotationUniform());
    clone.SetActive(false);
    clone.transform().set_localScale(Vector3(ScaleFrom(Size)));
    _clusters.emplace_back(&clone.transform());
    _clustersLifetime.push_back(0);
  }
  StartCoroutine(SpawnRoutine());
}

// Null when every clone is showing; the spawn due at that moment is then skipped, not queued.
Transform* ClusterEmitter::FirstHidden() const {
  for (const auto& c : _clusters)
    if (c && !c->gameObject().activeSelf()) return c.get();
  return nullptr;
}

Routine ClusterEmitter::SpawnRoutine() {
  for (;;) {
    if (Transform* clone = FirstHidden()) {
      const Vector3 forward = transform().forward();
      Vector3 offset = Random::insideUnitSphere();
      // Takes out the part along forward, leaving an offset in the plane across the flight
      // direction: with forward (0, 0, 1), (0.3, 0.4, 0.5) becomes (0.3, 0.4, 0).
      offset -= forward * glm::dot(offset, forward);
      offset *= Random::Range(Shape.x, Shape.y);
      clone->set_position(transform().position() + offset);
      clone->set_rotation(Random::rotationUniform());
      clone->set_localScale(Vector3(ScaleFrom(Size)));
      clone->gameObject().SetActive(true);
      // A reused clone still carries its old age and would be hidden again on its next update
      // without this.
      for (size_t i = 0; i < _clusters.size(); ++i)
        if (_clusters[i].get() == clone) _clustersLifetime[i] = 0;
    }
    // SpawnRate is the pause in seconds between spawns, so a larger value emits more slowly.
    co_await WaitForSeconds{SpawnRate};
  }
}

void ClusterEmitter::Update() {
  const float dt = Time::deltaTime();
  // ClusterAcceleration acts as a constant speed: at 50, a frame of 0.02 seconds moves a clone 1
  // unit, and nothing builds up.
  const Vector3 step = transform().forward() * ClusterAcceleration * dt;
  for (size_t i = 0; i < _clusters.size(); ++i) {
    Transform* clone = _clusters[i].get();
    if (clone == nullptr || !clone->gameObject().activeSelf()) continue;
    clone->set_position(clone->position() + step);
    if (_clustersLifetime[i] >= LifeTime)
      clone->gameObject().SetActive(false);
    else
      _clustersLifetime[i] += dt;
  }
}

void ClusterEmitter::Reflect(TypeBuilder<ClusterEmitter>& t) {
  t.Field("Clusters", &ClusterEmitter::Clusters)
      .Field("MaxClusters", &ClusterEmitter::MaxClusters)
      .Field("ClusterAcceleration", &ClusterEmitter::ClusterAcceleration)
      .Field("SpawnRate", &ClusterEmitter::SpawnRate)
      .Field("LifeTime", &ClusterEmitter::LifeTime)
      .Field("Size", &ClusterEmitter::Size)
      .Field("Shape", &ClusterEmitter::Shape);
}

}  // namespace valdrek
