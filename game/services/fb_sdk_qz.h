#pragma once
// FB_sdk_QZ: the social network's SDK glue. Initialises or activates the SDK when it wakes and
// on every return to the game, freezes the game while the SDK covers it, and survives scene
// loads. It makes no check for another copy, so it belongs in a scene loaded once.
#include "engine/core/component.h"

namespace valdrek {

template <class T>
class TypeBuilder;

class FB_sdk_QZ : public Component {
 public:
  static constexpr const char* kInitFailedLine = "Failed to initialise the social network's SDK";

  void Awake() override;
  void OnApplicationFocus(bool focus) override;
  void OnApplicationPause(bool pauseStatus) override;

  // Completion of the first initialisation request.
  void FbInitCallback();
  // Completion of every later request.
  void InitCallback();
  // Activates the app, or asks for initialisation again.
  void do_initCallback();
  // The SDK's hide-and-show callback: time scale 1 while the game is shown, else 0.
  void OnHideZentor(bool isGameShown);
  // Does nothing; called one second after the first completion.
  void RegisterAppForNetworkAttribution() {}

  static void Reflect(TypeBuilder<FB_sdk_QZ>& t);

 private:
  void RequestInit();
  void ActivateOrReport();
};

}  // namespace valdrek
