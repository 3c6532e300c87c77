/*
 * Loads mesh assets from JSON and checks both the meshes built from them and the errors for bad
 * ones. Most tests write files into a temporary content folder and load a scene whose two filters
 * name the same asset; this covers sharing as well as errors that must not appear twice. The last
 * test loads the game's own meshes instead. Results are read from the filters, the asset or the
 * world's error lines.
 */
#include "engine/render/mesh_asset.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/render/mesh_filter.h"
#include "tests/engine/content/content_folder.h"

namespace valdrek::content_test {
namespace {

using ::testing::HasSubstr;

// A unit square in the XY plane as two triangles, one colour per corner.
constexpr const char* kSquare = R"json({"type": "Mesh", "fields": {
  "vertices": [[0, 0, 0], [1, 0, 0], [1, 1, 0], [0, 1, 0]],
  "colors": [[1, 0, 0, 1], [0, 1, 0, 1], [0, 0, 1, 1], "#ffffff"],
  "triangles": [0, 2, 1, 0, 3, 2]}})json";

// Puts the asset path into two MeshFilter objects, A and B. The path goes into the JSON as it is,
// without escaping. It has no ".json" ending; the loader adds that, as the error for a missing
// file shows.
std::string SceneNaming(const std::string& mesh) {
  return R"json({"objects": [
    {"name": "A", "components": [{"type": "MeshFilter", "fields": {"sharedMesh": ")json" +
         mesh + R"json("}}]},
    {"name": "B", "components": [{"type": "MeshFilter", "fields": {"sharedMesh": ")json" +
         mesh + R"json("}}]}]})json";
}

// Equal sharedMesh values mean that both filters hold one mesh, not two equal ones. The colours
// checked cover both notations: index 1 is a list of numbers and index 3 the text "#ffffff". The
// normal's z is compared without its sign, so the test does not depend on which side the winding
// faces.
TEST(MeshAssetTest, FiltersNamingAMeshAssetShareOneMeshBuiltFromItsLists) {
  ContentFolder folder;
  folder.Write("assets/meshes/square.json", kSquare);
  auto world = folder.MakeWorld();
  ASSERT_TRUE(world->LoadSceneJson("s", SceneNaming("assets/meshes/square")));
  EXPECT_THAT(ErrorLines(world->log()), ::testing::IsEmpty());

  auto* a = world->FindObject("A")->GetComponent<MeshFilter>();
  auto* b = world->FindObject("B")->GetComponent<MeshFilter>();
  ASSERT_TRUE(a->sharedMesh);
  EXPECT_EQ(a->sharedMesh, b->sharedMesh);
  const Mesh& m = *a->sharedMesh;
  EXPECT_EQ(m.name(), "square");
  EXPECT_EQ(m.vertexCount(), 4);
  EXPECT_EQ(m.triangleCount(), 2);
  EXPECT_THAT(m.triangles(), ::testing::ElementsAre(0u, 2u, 1u, 0u, 3u, 2u));
  ASSERT_EQ(m.colors().size(), 4u);
  EXPECT_FLOAT_EQ(m.colors()[1].g, 1);
  EXPECT_FLOAT_EQ(m.colors()[3].b, 1);
  // No normals in the file: they come from the triangles, one per vertex.
  ASSERT_EQ(m.normals().size(), 4u);
  EXPECT_NEAR(std::abs(m.normals()[0].z), 1, 1e-5f);
  EXPECT_FLOAT_EQ(m.bounds().max().y, 1);
}

// The name becomes part of the test's name, so it must be unique and made of letters and digits.
// The fields are a whole JSON object, and the fragment is a part of the expected error.
struct BadMeshCase {
  const char* name;
  const char* fields;
  const char* fragment;
};

// GoogleTest finds this by its name and argument types and uses it to show the parameter, which
// keeps the long JSON texts out of the test listing.
void PrintTo(const BadMeshCase& c, std::ostream* os) {
  *os << c.name;
}

class BadMeshAssetTest : public ::testing::TestWithParam<BadMeshCase> {};

// Two filters ask for the same broken asset, yet one error line is expected. It must contain the
// full path of the mesh file, so the author of the content finds the culprit and not just the
// scene.
TEST_P(BadMeshAssetTest, OneLineNamesTheMeshFileAndTheSceneFailsToLoad) {
  ContentFolder folder;
  folder.Write("assets/meshes/bad.json",
               std::string(R"({"type": "Mesh", "fields": )") + GetParam().fields + "}");
  auto world = folder.MakeWorld();
  EXPECT_FALSE(world->LoadSceneJson("s", SceneNaming("assets/meshes/bad")));
  const auto errors = ErrorLines(world->log());
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_THAT(errors[0], HasSubstr(folder.Path("assets/meshes/bad.json").string()));
  EXPECT_THAT(errors[0], HasSubstr(GetParam().fragment));
}

// Each case breaks one rule of the mesh fields. Index 3 with 3 vertices is the smallest index that
// is too large, since the valid ones are 0 to 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadMeshAssetTest,
    ::testing::Values(
        BadMeshCase{"IndexBeyondTheVertices",
                    R"({"vertices": [[0,0,0],[1,0,0],[0,1,0]], "triangles": [0, 1, 3]})",
                    "triangle index 3 is beyond the 3 vertices"},
        BadMeshCase{"IndicesNotInThrees",
                    R"({"vertices": [[0,0,0],[1,0,0],[0,1,0]], "triangles": [0, 1]})",
                    "not a multiple of three"},
        BadMeshCase{"ColoursOfAnotherLength",
                    R"({"vertices": [[0,0,0],[1,0,0],[0,1,0]], "colors": ["#ffffff"],
                        "triangles": [0, 1, 2]})",
                    "1 colours for 3 vertices"},
        BadMeshCase{"NoVertices", R"({"triangles": []})", "a mesh needs vertices"},
        BadMeshCase{"NegativeIndex", R"({"vertices": [[0,0,0]], "triangles": [-1, 0, 0]})",
                    "out of range"}),
    [](const ::testing::TestParamInfo<BadMeshCase>& info) { return info.param.name; });

// The scene fails to load here too, and the two filters again give a single line.
TEST(MeshAssetTest, AnUnknownMeshAssetIsOneErrorLine) {
  ContentFolder folder;
  auto world = folder.MakeWorld();
  EXPECT_FALSE(world->LoadSceneJson("s", SceneNaming("assets/meshes/none")));
  const auto errors = ErrorLines(world->log());
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_THAT(errors[0], HasSubstr("none.json"));
}

// The game's own meshes, as the content tool writes them.
TEST(GameMeshesTest, EveryNamedMeshLoadsAndEachShipLevelHasItsOwnShapeAndColour) {
  testing::TestWorld world;
  std::vector<std::string> names = {"shot", "missile", "marker", "platform"};
  for (int k = 0; k < 12; ++k) names.push_back("ship_" + std::to_string(k));
  // Sets drop duplicates, so a final size of 12 means that no two ships have the same entry.
  std::set<std::pair<int, float>> ship_shapes;
  std::set<std::vector<float>> ship_colours;
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    auto* asset = world.content().LoadAsset<MeshAsset>("assets/meshes/" + name);
    ASSERT_NE(asset, nullptr);
    const Mesh& m = *asset->shared();
    EXPECT_GT(m.triangleCount(), 4);
    EXPECT_EQ(m.normals().size(), m.vertices().size());
    EXPECT_EQ(m.colors().size(), m.vertices().size());
    // Small meshes: the game scales them where they are used.
    const Vector3 size = m.bounds().size();
    EXPECT_GT(std::max({size.x, size.y, size.z}), 0.2f);
    EXPECT_LT(std::max({size.x, size.y, size.z}), 2.5f);
    // True only for names that begin with "ship_", as the search may match at position 0 alone.
    if (name.rfind("ship_", 0) == 0) {
      // Folds width and length into one number next to the vertex count: a ship 1.2 wide and 2
      // long gives 1202. Two ships with the same vertex count still differ if this figure does.
      ship_shapes.insert({m.vertexCount(), size.x * 1000 + size.z});
      // The first vertex stands for the whole ship, so two ships must differ in that vertex's
      // colour.
      const Color c = m.colors().front();
      ship_colours.insert({c.r, c.g, c.b});
      // Ships point along +Z: longer than high.
      EXPECT_GT(size.z, size.y);
    }
  }
  EXPECT_EQ(ship_shapes.size(), 12u);
  EXPECT_EQ(ship_colours.size(), 12u);
  EXPECT_THAT(ErrorLines(world.log()), ::testing::IsEmpty());
}

}  // namespace
}  // namespace valdrek::content_test
