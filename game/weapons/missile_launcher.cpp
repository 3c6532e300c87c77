/*
 * Creates a marker and a homing missile for each shot, whether tapped or automatic. OnFingerTap
 * finds the aim point with a ray from the camera, autoTapFire picks one at random, and both end in
 * Launch, which spawns the missile and binds it to the marker. Automatic fire is a coroutine
 * governed by isAutoFire: ActivateAutoFire sets the flag, and checkAutoFire starts the loop.
 */
#include "game/weapons/missile_launcher.h"

#include <glm/gtx/quaternion.hpp>

#include "engine/content/registration.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/input/finger_input.h"
#include "engine/physics/physics.h"
#include "engine/pool/template_pool.h"
#include "engine/render/camera.h"
#include "game/core/level/game_play_manager.h"
#include "game/weapons/missile.h"

namespace valdrek {

void MissileLauncher::Reflect(TypeBuilder<MissileLauncher>& t) {
  t.Field("targetLayer", &MissileLauncher::targetLayer)
      .Field("hitRefPool", &MissileLauncher::hitRefPool)
      .Field("missilesPool", &MissileLauncher::missilesPool)
      .Field("tapEvent", &MissileLauncher::tapEvent)
      .Field("centreOfPlanet", &MissileLauncher::centreOfPlanet)
      .Field("spawnDistance", &MissileLauncher::spawnDistance)
      .Field("autoTapSphereDistance", &MissileLauncher::autoTapSphereDistance)
      .Field("weaponLevel", &MissileLauncher::weaponLevel)
      .Field("isAutoFire", &MissileLauncher::isAutoFire)
      .Field("autoFireRate", &MissileLauncher::autoFireRate)
      .Field("autoFireButton", &MissileLauncher::autoFireButton)
      .Field("tutorialObject", &MissileLauncher::tutorialObject)
      .Field("debug", &MissileLauncher::debug)
      .Method("ActivateAutoFire", &MissileLauncher::ActivateAutoFire)
      .Method("checkAutoFire", &MissileLauncher::checkAutoFire)
      .Method("autoTapFire", &MissileLauncher::autoTapFire);
}

void MissileLauncher::OnEnable() {
  tap_listener_ = FingerInput::FingerTapped().Add(
      [this](const TouchFinger& finger) { OnFingerTap(finger); }, this);
}

void MissileLauncher::OnDisable() {
  // An id of 0 stands for no subscription, so a second disable in a row does nothing.
  if (tap_listener_ != 0) FingerInput::FingerTapped().Remove(tap_listener_);
  tap_listener_ = 0;
}

void MissileLauncher::Start() {
  cam = Camera::main();
  // Starts automatic fire at once if isAutoFire was already set before this point.
  checkAutoFire();
  if (GamePlayManager* gameplay = GamePlayManager::Instance.get()) gameplay->StartGame();
}

Vector3 MissileLauncher::Centre() const {
  // Without a planet transform, the spheres are centred on the world origin.
  return centreOfPlanet ? centreOfPlanet->position() : Vector3(0, 0, 0);
}

Vector3 MissileLauncher::RandomOnSphere(Vector3 center, float radius) {
  return center + radius * Random::onUnitSphere();
}

void MissileLauncher::OnFingerTap(const TouchFinger& finger) {
  Camera* camera = cam.get();
  if (camera == nullptr) return;
  const Ray ray = camera->ScreenPointToRay(Vector3(finger.screenPosition, 0));
  RaycastHit hit;
  // A tap that misses targetLayer ends here, so the tutorial object stays visible until a tap
  // hits.
  if (!Physics::Raycast(ray, hit, Physics::kInfinity, targetLayer)) return;
  if (tutorialObject) tutorialObject->SetActive(false);
  TemplatePool* markers = hitRefPool.get();
  if (markers == nullptr) return;
  // glm::rotation expects unit vectors, hence the normalising. The result stands the marker's up
  // axis on the surface normal.
  const Quaternion up_to_normal = glm::rotation(math::kUp, math::Normalized(hit.normal));
  GameObject& marker = markers->Spawn(hit.point, up_to_normal, &transform());
  Launch(Centre() + spawnDistance * Random::onUnitSphere(), marker.transform());
}

void MissileLauncher::autoTapFire() {
  // Aim and start are drawn independently and no ray is cast, so the missile may start on the far
  // side of the planet. With radii of 50 for the aim and 200 for the start, the two lie between
  // 150 and 250 units apart.
  const Vector3 aim = Centre() + autoTapSphereDistance * Random::onUnitSphere();
  const Vector3 start = Centre() + spawnDistance * Random::onUnitSphere();
  TemplatePool* markers = hitRefPool.get();
  if (markers == nullptr) return;
  const Vector3 line = aim - start;
  // The marker faces along the line from start to aim. If the two points coincide, the line has no
  // direction and the identity is used.
  const Quaternion along =
      glm::dot(line, line) > 1e-12f ? math::LookRotation(line) : math::Identity();
  GameObject& marker = markers->Spawn(aim, along, &transform());
  Launch(start, marker.transform());
}

void MissileLauncher::Launch(Vector3 start, Transform& marker) {
  if (TemplatePool* missiles = missilesPool.get()) {
    // The starting rotation is random; the missile turns toward the marker by itself once it is
    // launched.
    GameObject& clone = missiles->Spawn(start, Random::rotationUniform(), &transform());
    if (auto* missile = clone.GetComponent<Missile>()) missile->launchMissile(marker);
  }
  // Raised even when there is no missile pool, so listeners hear of the shot and not of a spawned
  // missile.
  tapEvent.Invoke();
}

void MissileLauncher::ActivateAutoFire() {
  isAutoFire = true;
  checkAutoFire();
}

void MissileLauncher::checkAutoFire() {
  if (!isAutoFire) return;
  // A loop that is already running is stopped first. Otherwise a second call would leave two loops
  // firing side by side and double the rate of fire.
  if (auto_fire_) StopCoroutine(auto_fire_);
  auto_fire_ = StartCoroutine(doAutoFire());
  if (autoFireButton) autoFireButton->SetActive(false);
}

Routine MissileLauncher::doAutoFire() {
  // The flag is read again after each wait, so clearing it ends the loop at the next wake-up,
  // without another shot.
  while (isAutoFire) {
    autoTapFire();
    // autoFireRate is a pause in seconds, not shots per second: 2 means a shot every two seconds,
    // and a larger value fires more slowly. The first shot comes before the first wait.
    co_await WaitForSeconds{autoFireRate};
  }
}

}  // namespace valdrek
