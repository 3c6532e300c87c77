#pragma once
// SaveManager: a leftover manager with three designers' actions that do nothing.
#include "engine/core/class_instance.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace valdrek {

template <class T>
class TypeBuilder;

class SaveManager : public Component {
 public:
  static constexpr ClassInstance<SaveManager> Instance{};

  void Awake() override { Instance.Claim(*this); }
  void do_Save() {}
  void do_Load() {}
  void do_DeleteSaved() {}

  static void Reflect(TypeBuilder<SaveManager>& t);
};

}  // namespace valdrek
