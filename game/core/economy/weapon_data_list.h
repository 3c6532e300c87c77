#pragma once
// WeaponDataList: the saved weapon level of one weapon index.
namespace valdrek {

struct WeaponDataList {
  int weaponLevel = 0;
};

}  // namespace valdrek
