#pragma once
// HV_Analytics: the publisher's level notices, carrying the stored level value but at least 1.
#include "engine/core/component.h"

namespace valdrek {

template <class T>
class TypeBuilder;

class HV_Analytics : public Component {
 public:
  void GA_startedLevel();
  void GA_failedLevel();
  void GA_CompletedLevel();

  int levelNumber() const { return LevelNumber; }

  static void Reflect(TypeBuilder<HV_Analytics>& t);

 private:
  // False (with an error line) when there is no game manager to read the level from.
  bool TakeLevel();

  int LevelNumber = 0;
};

}  // namespace valdrek
