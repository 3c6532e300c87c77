#pragma once
// WeaponDamage: a weapon's dent radius and depth, base plus a step per weapon level.
namespace valdrek {

template <class T>
class TypeBuilder;

struct WeaponDamage {
  float Damage_Radius = 0;  // base radius
  float Damage_Depth = 0;   // base depth
  float ToAdd_Radius = 0;   // radius added per level
  float ToAdd_depth = 0;    // depth added per level

  static void Reflect(TypeBuilder<WeaponDamage>& t);
};

}  // namespace valdrek
