#pragma once
// LensSettings: the lens of a virtual camera, handed to the drawn Camera every frame.
namespace valdrek {

struct LensSettings {
  float fieldOfView = 60;  // vertical, degrees
};

}  // namespace valdrek
