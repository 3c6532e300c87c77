#pragma once
// The floating-text animation shared by the pooled interface texts: the text shows `value`,
// fades in over 0.1 s, pops from a tenth of its size to full in 0.5 s, rises by `rise` units
// in 2.25 s and fades out from 1.19 s to 1.49 s; `on_risen` runs when the rise ends.
#include <functional>
#include <string>

namespace valdrek {

class Text;
class Transform;

void PlayFloatingText(Transform& transform, Text* text, const std::string& value, float rise,
                      std::function<void()> on_risen);

}  // namespace valdrek
