/*
 * Describes a set of test types to the engine's content registry, giving string names to enum
 * values, fields and callable methods, and keeps a shared log of hook calls.
 * RegisterContentTestTypes is the entry point and runs the whole list once per process.
 * Separately, CtProbe objects append to the log through Note, and LifeTrace hands that same log to
 * whoever reads it.
 */
#include "tests/engine/content/content_test_types.h"

#include "engine/content/registration.h"
#include "engine/core/game_object.h"

namespace valdrek::content_test {

// Returns the one vector by reference, so entries pile up across calls until a caller clears it.
std::vector<std::string>& LifeTrace() {
  static std::vector<std::string> trace;
  return trace;
}

// An object named "A" with hook "B" adds "A:B"; objects sharing a name can't be told apart in the
// trace.
void CtProbe::Note(const std::string& hook) {
  LifeTrace().push_back(gameObject().name() + ":" + hook);
}

namespace {

void RegisterAll() {
  // The numbers have gaps, so a value can't be used as a position: Angry is third but equals 7.
  RegisterEnum<CtMood>({{"Calm", 0}, {"Cheerful", 3}, {"Angry", 7}});
  RegisterRecord<CtLoot>("CtLoot")
      .Field("item", &CtLoot::item)
      .Field("count", &CtLoot::count)
      .Field("holder", &CtLoot::holder);
  // The validator returns an empty string for acceptance and a message for rejection; a negative
  // divisor passes, only 0 is refused.
  RegisterAsset<CtCurve>("CtCurve")
      .Field("divisor", &CtCurve::divisor)
      .Field("start", &CtCurve::start)
      .Field("next", &CtCurve::next)
      .Validate([](const CtCurve& c) {
        return c.divisor == 0 ? std::string("divisor must not be 0") : std::string();
      });
  RegisterComponent<CtTarget>("CtTarget")
      .Method("Ping", &CtTarget::Ping)
      .Method("Add", &CtTarget::Add)
      .Method("Scale", &CtTarget::Scale)
      .Method("Say", &CtTarget::Say)
      .Method("Toggle", &CtTarget::Toggle);
  RegisterComponent<CtEcho>("CtEcho").Method("Ping", &CtEcho::Ping);
  RegisterComponent<CtSpinner>("CtSpinner")
      .Field("flag", &CtSpinner::flag)
      .Field("count", &CtSpinner::count)
      .Field("wide", &CtSpinner::wide)
      .Field("small", &CtSpinner::small)
      .Field("speed", &CtSpinner::speed)
      .Field("label", &CtSpinner::label)
      .Field("v2", &CtSpinner::v2)
      .Field("v3", &CtSpinner::v3)
      .Field("v4", &CtSpinner::v4)
      .Field("spin", &CtSpinner::spin)
      .Field("tint", &CtSpinner::tint)
      .Field("glow", &CtSpinner::glow)
      .Field("bigNumber", &CtSpinner::bigNumber)
      .Field("bigText", &CtSpinner::bigText)
      .Field("bigParts", &CtSpinner::bigParts)
      .Field("moodByName", &CtSpinner::moodByName)
      .Field("moodByNumber", &CtSpinner::moodByNumber)
      .Field("other", &CtSpinner::other)
      .Field("otherTransform", &CtSpinner::otherTransform)
      .Field("target", &CtSpinner::target)
      .Field("curve", &CtSpinner::curve)
      .Field("prefab", &CtSpinner::prefab)
      .Field("list", &CtSpinner::list)
      .Field("loot", &CtSpinner::loot)
      .Field("onHit", &CtSpinner::onHit);
  RegisterComponent<CtProbe>("CtProbe");
  // Same convention as CtCurve: lives of 1 passes, while 0 and below yield the message.
  RegisterComponent<CtStrict>("CtStrict")
      .Field("lives", &CtStrict::lives)
      .Validate([](const CtStrict& s) {
        return s.lives > 0 ? std::string() : std::string("lives must be above 0");
      });
  RegisterComponent<CtBase>("CtBase")
      .Field("baseValue", &CtBase::baseValue)
      .Field("buddy", &CtBase::buddy)
      .Method("Bump", &CtBase::Bump);
  // Lists only own; baseValue, buddy and Bump are left to Inherit.
  RegisterComponent<CtDerived>("CtDerived").Inherit<CtBase>().Field("own", &CtDerived::own);
}

}  // namespace

void RegisterContentTestTypes() {
  // The static's initializer makes repeat or concurrent calls harmless; if RegisterAll throws, the
  // next call starts it again from the top.
  static const bool done = [] {
    RegisterAll();
    return true;
  }();
  (void)done;
}

}  // namespace valdrek::content_test
