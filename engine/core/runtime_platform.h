#pragma once
// The kind of device the game runs on. This machine is a desktop; tests may say otherwise to
// follow what the game does elsewhere.
namespace valdrek {

enum class RuntimePlatform { Desktop, IPhone, Android };

}  // namespace valdrek
