#pragma once
// HV_Quill: the publisher's SDK glue. Initialises the SDK when it wakes and raises
// sdkLoadedEvent when the SDK reports that it is ready.
#include "engine/core/bound_event.h"
#include "engine/core/component.h"

namespace valdrek {

template <class T>
class TypeBuilder;

class HV_Quill : public Component {
 public:
  BoundEvent sdkLoadedEvent;

  void Awake() override;
  void OnDestroy() override;
  void OnHalvaneQuillReady();

  static void Reflect(TypeBuilder<HV_Quill>& t);

 private:
  int ready_listener_ = 0;
};

}  // namespace valdrek
