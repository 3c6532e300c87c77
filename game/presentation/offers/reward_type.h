#pragma once
// What a rewarded offer grants.
namespace valdrek {

enum class RewardType { autoTap = 0, coins = 1, diamonds = 2 };

}  // namespace valdrek
