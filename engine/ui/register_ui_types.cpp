/*
 * Describes the interface components to the content registry, pairing each name used in content
 * with a member pointer. A member left out here has no name for content to use.
 */
#include "engine/ui/register_ui_types.h"

#include "engine/content/registration.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace valdrek {

void RegisterUiTypes() {
  // The initialiser of a function-local static runs once, so later calls register nothing again.
  static const bool done = [] {
    // These numbers must follow the order of the enumerators in ScreenMatchMode; reordering the
    // enum alone would make a name select another mode.
    RegisterEnum<ScreenMatchMode>({{"MatchWidthOrHeight", 0}, {"Expand", 1}, {"Shrink", 2}});
    RegisterComponent<Text>("Text")
        .Field("text", &Text::text)
        .Field("color", &Text::color)
        .Field("fontSize", &Text::fontSize);
    RegisterComponent<Image>("Image")
        .Field("color", &Image::color)
        .Field("fillAmount", &Image::fillAmount)
        .Field("sprite", &Image::sprite)
        .Field("size", &Image::size);
    RegisterComponent<Button>("Button")
        .Field("interactable", &Button::interactable)
        .Field("onClick", &Button::onClick)
        .Method("Click", &Button::Click);
    RegisterComponent<Canvas>("Canvas")
        .Field("sortingOrder", &Canvas::sortingOrder)
        .Field("referenceResolution", &Canvas::referenceResolution)
        .Field("screenMatchMode", &Canvas::screenMatchMode)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
    return true;
  }();
  (void)done;
}

}  // namespace valdrek
