#pragma once
// WeaponDataList: the saved weapon level of one weapon index.
namespace valdrek {

template <class T>
class TypeBuilder;

struct WeaponDataList {
  int weaponLevel = 0;

  static void Reflect(TypeBuilder<WeaponDataList>& t);
};

}  // namespace valdrek
