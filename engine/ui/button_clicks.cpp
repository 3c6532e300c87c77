/*
 * Turns queued screen points into button clicks. Tick takes the queue and asks ButtonAt for each
 * point, which searches the list that Areas builds by walking the canvases. The list is built anew
 * for each point, so a click already sees what the one before it changed, such as a button it
 * disabled.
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

// The rectangle the object's image covers on screen; false without an enabled image.
bool ImageRect(const GameObject& go, Vector2& min, Vector2& max) {
  const Image* image = go.GetComponent<Image>();
  if (image == nullptr || !image->isActiveAndEnabled()) return false;
  const Vector3 centre = go.transform().position();
  const Vector3 scale = go.transform().lossyScale();
  // A negative scale would swap min and max, hence abs: width 100 at scale -0.5 gives a half width
  // of 25.
  const Vector2 half{std::abs(image->size.x * scale.x) * 0.5f,
                     std::abs(image->size.y * scale.y) * 0.5f};
  min = Vector2(centre) - half;
  max = Vector2(centre) + half;
  return true;
}

// The clickable buttons under `t`, in drawing order.
void Collect(Transform& t, std::vector<ButtonClicks::Area>& out) {
  GameObject& go = t.gameObject();
  // An inactive object ends the walk for its whole subtree, while one without an image still has
  // its children searched.
  if (!go.activeInHierarchy()) return;
  Vector2 min, max;
  if (ImageRect(go, min, max)) {
    for (Button* b : go.GetComponents<Button>())
      if (b->isActiveAndEnabled()) out.push_back({b, min, max});
  }
  for (Transform* c : t.children()) Collect(*c, out);
}

}  // namespace

std::vector<ButtonClicks::Area> ButtonClicks::Areas() {
  std::vector<Canvas*> canvases = engine().FindObjectsOfType<Canvas>();
  // Nested canvases are drawn with their root canvas.
  std::erase_if(canvases, [](Canvas* c) {
    // The search starts at the parent, since the canvas's own object would match every time.
    for (Transform* t = c->transform().parent(); t != nullptr; t = t->parent())
      if (t->GetComponent<Canvas>() != nullptr) return true;
    return false;
  });
  // Stable, so canvases of equal sorting order keep the order in which they were found.
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  std::vector<Area> areas;
  for (Canvas* c : canvases) Collect(c->transform(), areas);
  return areas;
}

Button* ButtonClicks::ButtonAt(Vector2 p) {
  const std::vector<Area> areas = Areas();
  for (auto a = areas.rbegin(); a != areas.rend(); ++a)
    if (p.x >= a->min.x && p.x <= a->max.x && p.y >= a->min.y && p.y <= a->max.y) return a->button;
  return nullptr;
}

void ButtonClicks::Tick(FramePhase) {
  // Taken out first, so a click queued by an onClick handler waits for the next Tick and does not
  // change the list being walked.
  auto queue = std::move(queue_);
  queue_.clear();
  for (Vector2 p : queue)
    if (Button* b = ButtonAt(p)) b->Click();
}

}  // namespace valdrek
