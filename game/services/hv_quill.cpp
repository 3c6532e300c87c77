#include "game/services/hv_quill.h"

#include "engine/content/registration.h"
#include "engine/services/publisher.h"

namespace valdrek {

void HV_Quill::Awake() {
  Ref<HV_Quill> self(this);
  PublisherSdk& sdk = Publisher::Get();
  ready_listener_ = sdk.AddReadyListener([self] {
    if (self) self->OnHalvaneQuillReady();
  });
  sdk.Initialize();
}

void HV_Quill::OnDestroy() {
  // The SDK outlives the scene; its ready reports are no longer ours to hear.
  if (Engine* engine = Engine::TryCurrent(); engine != nullptr && ready_listener_ != 0)
    engine->Get<PublisherService>().sdk().RemoveReadyListener(ready_listener_);
}

void HV_Quill::OnHalvaneQuillReady() {
  sdkLoadedEvent.Invoke();
}

void HV_Quill::Reflect(TypeBuilder<HV_Quill>& t) {
  t.Field("sdkLoadedEvent", &HV_Quill::sdkLoadedEvent)
      .Method("OnHalvaneQuillReady", &HV_Quill::OnHalvaneQuillReady);
}

}  // namespace valdrek
