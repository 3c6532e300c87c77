/*
 * Checks that RenamePoolName names its object after the template of the TemplatePool beside it,
 * and that it leaves the name alone when there is no pool.
 */
#include "game/testbench/rename_pool_name.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/pool/template_pool.h"
#include "tests/game/testbench/bench_scene.h"

namespace valdrek {
namespace {

using testing::Errors;
using testing::TestWorld;

TEST(RenamePoolNameTest, ThePrefixWithItsBlankThenTheTemplatesName) {
  TestWorld world;
  ASSERT_TRUE(world.LoadSceneJson("pool-test",
                                  R"({"objects": [{"name": "Pool", "components": [
            {"type": "TemplatePool", "fields": {"prefab": "prefabs/ui/coin"}},
            {"type": "RenamePoolName"}]}]})"));
  // The object is looked up before the renaming, because "Pool" no longer finds it afterwards. The
  // reference stays good.
  GameObject& pool = *world.FindObject("Pool");
  pool.GetComponent<RenamePoolName>()->renameObject();
  // The blank after the underscore belongs to the prefix; "coin" is the last part of the prefab
  // path.
  EXPECT_EQ(pool.name(), "Pool_ coin");
  EXPECT_TRUE(Errors(world).empty());
}

TEST(RenamePoolNameTest, WithoutAPoolOneErrorLineAndTheNameStays) {
  TestWorld world;
  GameObject& go = world.engine().CreateGameObject("Plain");
  auto& rename = go.AddComponent<RenamePoolName>();
  rename.renameObject();
  // Called twice to show that the error is logged only once.
  rename.renameObject();
  EXPECT_EQ(go.name(), "Plain");
  EXPECT_EQ(Errors(world),
            std::vector<std::string>{
                "RenamePoolName on 'Plain': no TemplatePool on the object; not renamed"});
}

}  // namespace
}  // namespace valdrek
