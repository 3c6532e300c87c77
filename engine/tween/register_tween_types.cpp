/*
 * Passes the names and integer values of the tween enums to RegisterEnum, one call per enum type.
 * RegisterTweenTypes is the way in and lets RegisterAll run once; Names turns each typed list into
 * the form that RegisterEnum takes. The lists are kept by hand, so a new enumerator is not
 * registered until its pair is added here.
 */
#include "engine/tween/register_tween_types.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/content/registration.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_modes.h"

namespace valdrek {

namespace {
// Taking pairs of E rather than int lets the compiler refuse a value from another enum; the type
// is dropped only at the end.
template <class E>
void Names(std::vector<std::pair<std::string, E>> names) {
  std::vector<std::pair<std::string, int>> out;
  out.reserve(names.size());
  // The number is the enumerator's underlying value, so Unset becomes 0 and Linear 1; reordering
  // the enum changes the numbers registered. The list is a by-value copy, so its strings can be
  // moved out.
  for (auto& [name, value] : names) out.emplace_back(std::move(name), static_cast<int>(value));
  RegisterEnum<E>(std::move(out));
}

void RegisterAll() {
  using E = TweenEase;
  // The order of pairs does not set the values, since each name carries its own enumerator.
  Names<TweenEase>({{"Unset", E::Unset},           {"Linear", E::Linear},
                    {"InSine", E::InSine},         {"OutSine", E::OutSine},
                    {"InOutSine", E::InOutSine},   {"InQuad", E::InQuad},
                    {"OutQuad", E::OutQuad},       {"InOutQuad", E::InOutQuad},
                    {"InCubic", E::InCubic},       {"OutCubic", E::OutCubic},
                    {"InOutCubic", E::InOutCubic}, {"InQuart", E::InQuart},
                    {"OutQuart", E::OutQuart},     {"InOutQuart", E::InOutQuart},
                    {"InQuint", E::InQuint},       {"OutQuint", E::OutQuint},
                    {"InOutQuint", E::InOutQuint}, {"InExpo", E::InExpo},
                    {"OutExpo", E::OutExpo},       {"InOutExpo", E::InOutExpo},
                    {"InCirc", E::InCirc},         {"OutCirc", E::OutCirc},
                    {"InOutCirc", E::InOutCirc},   {"InElastic", E::InElastic},
                    {"OutElastic", E::OutElastic}, {"InOutElastic", E::InOutElastic},
                    {"InBack", E::InBack},         {"OutBack", E::OutBack},
                    {"InOutBack", E::InOutBack},   {"InBounce", E::InBounce},
                    {"OutBounce", E::OutBounce},   {"InOutBounce", E::InOutBounce}});
  // The strings are separate from the identifiers: renaming an enumerator leaves its registered
  // name unchanged until the string is edited too.
  Names<TweenLoopType>({{"Restart", TweenLoopType::Restart},
                        {"Yoyo", TweenLoopType::Yoyo},
                        {"Incremental", TweenLoopType::Incremental}});
  Names<TweenRotateMode>({{"Fast", TweenRotateMode::Fast},
                          {"FastBeyond360", TweenRotateMode::FastBeyond360},
                          {"WorldAxisAdd", TweenRotateMode::WorldAxisAdd},
                          {"LocalAxisAdd", TweenRotateMode::LocalAxisAdd}});
  Names<TweenPathType>(
      {{"Linear", TweenPathType::Linear}, {"CatmullRom", TweenPathType::CatmullRom}});
  Names<TweenPathMode>({{"Ignore", TweenPathMode::Ignore},
                        {"Full3D", TweenPathMode::Full3D},
                        {"TopDown2D", TweenPathMode::TopDown2D},
                        {"Sidescroller2D", TweenPathMode::Sidescroller2D}});
}
}  // namespace

void RegisterTweenTypes() {
  // A local static is initialised on the first call only, and concurrent callers wait for it. If
  // RegisterAll throws, it stays uninitialised and the next call tries again.
  static const bool done = [] {
    RegisterAll();
    return true;
  }();
  (void)done;
}

}  // namespace valdrek
