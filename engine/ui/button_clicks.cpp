/*
 * Turns queued screen points into button clicks. Tick drains the queue, and for each point
 * ButtonAt walks the root canvases in ascending sorting order, overwriting its answer at each hit,
 * so the last hit is the top-most. The search runs afresh for each point, so a click meets the
 * hierarchy as the previous one left it.
 */
#include "engine/ui/button_clicks.h"

#include <algorithm>
#include <cmath>

#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"

namespace valdrek {

namespace {

bool Covers(const GameObject& go, Vector2 p) {
  const Image* image = go.GetComponent<Image>();
  if (image == nullptr || !image->isActiveAndEnabled()) return false;
  const Vector3 centre = go.transform().position();
  const Vector3 scale = go.transform().lossyScale();
  // std::abs keeps a mirrored (negative) scale from giving a negative half size that no point
  // could lie within.
  const float hw = std::abs(image->size.x * scale.x) * 0.5f;
  const float hh = std::abs(image->size.y * scale.y) * 0.5f;
  return std::abs(p.x - centre.x) <= hw && std::abs(p.y - centre.y) <= hh;
}

// The last button in drawing order under the point.
void Visit(Transform& t, Vector2 p, Button*& top) {
  GameObject& go = t.gameObject();
  if (!go.activeInHierarchy()) return;
  for (Button* b : go.GetComponents<Button>())
    if (b->isActiveAndEnabled() && Covers(go, p)) top = b;
  for (Transform* c : t.children()) Visit(*c, p, top);
}

}  // namespace

Button* ButtonClicks::ButtonAt(Vector2 p) {
  std::vector<Canvas*> canvases = engine().FindObjectsOfType<Canvas>();
  // Nested canvases are drawn with their root canvas.
  std::erase_if(canvases, [](Canvas* c) {
    for (Transform* t = c->transform().parent(); t != nullptr; t = t->parent())
      if (t->GetComponent<Canvas>() != nullptr) return true;
    return false;
  });
  // Stable, so canvases with equal sortingOrder keep the order in which they were found.
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  Button* top = nullptr;
  for (Canvas* c : canvases) Visit(c->transform(), p, top);
  return top;
}

void ButtonClicks::Tick(FramePhase) {
  // Taken out first, so a click queued by an onClick handler waits for the next Tick instead of
  // growing the vector being looped over.
  auto queue = std::move(queue_);
  queue_.clear();
  for (Vector2 p : queue)
    if (Button* b = ButtonAt(p)) b->Click();
}

}  // namespace valdrek
