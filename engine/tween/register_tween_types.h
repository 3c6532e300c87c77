#pragma once
// Registers the tween enums under the names scene content writes ("WorldAxisAdd",
// "InOutSine", "CatmullRom", ...). Safe to call more than once.
namespace valdrek {
void RegisterTweenTypes();
}
