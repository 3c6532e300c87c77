/*
 * Registers the interface types once per process: the static's initialiser runs on the first call
 * and later calls skip it.
 */
#include "engine/ui/register_ui_types.h"

#include "engine/content/registration.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace valdrek {

void RegisterUiTypes() {
  static const bool done = [] {
    // These numbers must follow the declaration order of ScreenMatchMode.
    RegisterEnum<ScreenMatchMode>({{"MatchWidthOrHeight", 0}, {"Expand", 1}, {"Shrink", 2}});
    RegisterComponent<Text>("Text");
    RegisterComponent<Image>("Image");
    RegisterComponent<Button>("Button");
    RegisterComponent<Canvas>("Canvas");
    return true;
  }();
  (void)done;
}

}  // namespace valdrek
