/*
 * Each frame it looks up the renderer, applies the point count, material and width again and then
 * moves the ends, so edited fields and moved objects show by the next frame step.
 */
#include "game/testbench/draw_line.h"

#include "engine/content/registration.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"

namespace valdrek {

void DrawLine::Update() {
  line = GetComponent<LineRenderer>();
  if (!line)
    return (void)fault_.Report(*this, "DrawLine", "no LineRenderer on the object; no line");
  // The count is set before the positions, because the calls below write to indices 0 and 1.
  line->set_positionCount(2);
  line->set_sharedMaterial(lineMaterial.get());
  line->startWidth = LineWidth;
  line->endWidth = LineWidth;
  // An end that is not set leaves its point where it was.
  if (startPoint) line->SetPosition(0, startPoint->transform().position());
  if (target) line->SetPosition(1, target->transform().position());
}

void DrawLine::Reflect(TypeBuilder<DrawLine>& t) {
  t.Field("startPoint", &DrawLine::startPoint)
      .Field("target", &DrawLine::target)
      .Field("LineWidth", &DrawLine::LineWidth)
      .Field("lineMaterial", &DrawLine::lineMaterial);
}

}  // namespace valdrek
