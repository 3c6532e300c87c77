#pragma once
// CursorController: a pointer aid that sets the system cursor's image (normal and pressed)
// and keeps the cursor inside the window; with `debug` it draws the mouse's 2D ray.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/input/input_state.h"

namespace valdrek {

class Texture2D;
template <class T>
class TypeBuilder;

class CursorController : public Component {
 public:
  Ref<Texture2D> cursor;
  Ref<Texture2D> cursorClicked;
  Vector2 hotSpotCustom{110, 5};
  CursorMode cursorMode = CursorMode::Auto;
  bool debug = false;
  // Width and height of the image set last (zero for the system's arrow).
  Vector2 cursorDimenstions{0, 0};

  void Start() override;
  void Update() override;
  void clickedCursor() { SetCursorImage(cursorClicked.get()); }
  void DefaultCursor() { SetCursorImage(cursor.get()); }

  static void Reflect(TypeBuilder<CursorController>& t);

 private:
  // An empty image gives the system's arrow.
  void SetCursorImage(Texture2D* image);
};

}  // namespace valdrek
