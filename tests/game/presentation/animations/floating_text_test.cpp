// UI_CoinTextAnim and UI_PerfectTextAnim: the floating text's timeline on a pooled clone.
#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/pool/template_pool.h"
#include "engine/ui/text.h"
#include "game/presentation/animations/ui_coin_text_anim.h"
#include "game/presentation/animations/ui_perfect_text_anim.h"
#include "tests/game/presentation/presentation_world.h"

namespace valdrek::presentation_test {
namespace {

// A component type name as the prefab spells it, and how far along y its clone has risen by the
// end.
struct FloatingCase {
  const char* type;
  float rise;
};

// Each case writes its own content folder, opens a pool on the prefab in it and spawns the one
// clone that the test drives.
class FloatingTextTest : public ::testing::TestWithParam<FloatingCase> {
 protected:
  void SetUp() override {
    const FloatingCase c = GetParam();
    // Both files are written before OpenScene, because the pool's prefab field names one of them.
    // The text colour ends in 00, so the label starts transparent and the fade in can be seen.
    dir_.Write("build.json", R"({"scenes": []})");
    dir_.Write("prefabs/float.json", std::string(R"({"object": {"name": "Float", "components": [
      {"type": "Text", "fields": {"color": "#ffffff00"}}, {"type": ")") +
                                         c.type + R"("}]}})");
    testing::TestWorldOptions o;
    o.frame_time = 0.01;
    o.content_dir = dir_.root();
    world_ = OpenScene(R"({"objects": [{"name": "Pool", "components": [
      {"type": "TemplatePool", "fields": {"prefab": "prefabs/float"}}]}]})",
                       o);
    pool_ = world_->Find<TemplatePool>();
    ASSERT_NE(pool_, nullptr);
    world_->Step();
    clone_ = &pool_->Spawn({100, 200, 0}, math::Identity());
    text_ = clone_->GetComponent<Text>();
    // Taken right after the spawn, so StepTo counts from here and not from the start of the world.
    start_ = world_->engine().clock().timeAsDouble();
  }
  // The prefab holds one of the two components, so the same test body serves both cases.
  void DoMoveUp(const std::string& value) {
    if (auto* coin = clone_->GetComponent<UI_CoinTextAnim>()) coin->doMoveUp(value);
    if (auto* perfect = clone_->GetComponent<UI_PerfectTextAnim>()) perfect->doMoveUp(value);
  }
  // Steps whole frames up to a time measured from start_, not from the last call, so calls must
  // come in rising order. The slack of 1e-6 keeps rounding in the summed 0.01 s frames from adding
  // a frame.
  void StepTo(double seconds) {
    while (world_->engine().clock().timeAsDouble() - start_ < seconds - 1e-6) world_->Step();
  }

  struct Folder {
    testing::TempDir dir;
    std::filesystem::path root() const { return dir.path(); }
    void Write(const std::string& rel, const std::string& text) const {
      const auto file = dir.path() / rel;
      std::filesystem::create_directories(file.parent_path());
      // The temporary stream closes at the end of the statement, so the text is on disk before
      // anything reads it.
      std::ofstream(file) << text;
    }
  } dir_;
  std::unique_ptr<testing::TestWorld> world_;
  TemplatePool* pool_ = nullptr;
  GameObject* clone_ = nullptr;
  Text* text_ = nullptr;
  double start_ = 0;
};

TEST_P(FloatingTextTest, FadesInPopsRisesFadesOutAndGoesBackToItsPool) {
  const float rise = GetParam().rise;
  DoMoveUp("+1.50k");
  EXPECT_EQ(text_->text, "+1.50k");
  Transform& t = clone_->transform();
  StepTo(0.1);
  EXPECT_NEAR(text_->alpha(), 1, 1e-4f);
  // The fade in is over while the scale is still growing towards 1.
  EXPECT_LT(t.localScale().x, 1);
  StepTo(0.5);
  EXPECT_NEAR(t.localScale().x, 1, 1e-4f);
  StepTo(1.19);
  EXPECT_NEAR(text_->alpha(), 1, 1e-4f);
  StepTo(1.49);
  EXPECT_NEAR(text_->alpha(), 0, 1e-4f);
  StepTo(2.25);
  // From the spawn height of 200 the coin text ends at 355 and the perfect text at 201.
  EXPECT_NEAR(t.position().y, 200 + rise, 1e-3f);
  EXPECT_NEAR(t.position().x, 100, 1e-4f);
  // Invisible since about 1.49 s, the clone still belongs to the caller here and is back in the
  // pool by 2.31 s.
  EXPECT_TRUE(pool_->IsSpawned(*clone_));
  StepTo(2.31);
  EXPECT_FALSE(pool_->IsSpawned(*clone_));
  EXPECT_EQ(pool_->InactiveCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(Both, FloatingTextTest,
                         ::testing::Values(FloatingCase{"UI_CoinTextAnim", 155},
                                           FloatingCase{"UI_PerfectTextAnim", 1}),
                         [](const ::testing::TestParamInfo<FloatingCase>& info) {
                           return std::string(info.param.type);
                         });

}  // namespace
}  // namespace valdrek::presentation_test
