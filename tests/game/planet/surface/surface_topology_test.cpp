// Closure and orientation of the generated surface, judged on its triangles alone: with
// positions merged within a small tolerance, every edge of a surface that lies inside the
// grid is shared by exactly two triangles that run it in opposite directions, and the volume
// it encloses, taken with the triangles' front sides, is positive and near the solid's.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <numbers>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/render/mesh.h"
#include "game/planet/surface/potential.h"
#include "game/planet/surface/scalar_field.h"
#include "game/planet/surface/setup.h"
#include "tests/game/planet/surface/surface_scene.h"

namespace valdrek {
namespace {

using nlohmann::json;
using testing::CurrentMesh;
using testing::LoadSurfaceScene;
using testing::SurfaceScene;
using testing::SurfaceSceneJson;
using testing::TestWorld;

struct Topology {
  int triangles = 0;
  int points = 0;       // after merging
  int openEdges = 0;    // used by one triangle
  int nonManifold = 0;  // used by more than two, or twice in the same direction
  double volume = 0;    // signed, with fronts toward (b - a) x (c - a)
  int collapsed = 0;    // triangles with two corners at one point
};

// Point index of every vertex, positions within `tolerance` of each other taken as one.
std::vector<int> MergePoints(const std::vector<Vector3>& vertices, float tolerance, int& points) {
  std::unordered_map<int64_t, std::vector<int>> cells;  // cell -> point representatives
  std::vector<Vector3> representative;
  std::vector<int> pointOf(vertices.size());
  const auto cellKey = [](int64_t x, int64_t y, int64_t z) {
    return (x * 73856093) ^ (y * 19349663) ^ (z * 83492791);
  };
  for (size_t v = 0; v < vertices.size(); ++v) {
    const Vector3 p = vertices[v];
    const int64_t cx = static_cast<int64_t>(std::floor(p.x / tolerance));
    const int64_t cy = static_cast<int64_t>(std::floor(p.y / tolerance));
    const int64_t cz = static_cast<int64_t>(std::floor(p.z / tolerance));
    int found = -1;
    for (int dx = -1; dx <= 1 && found < 0; ++dx)
      for (int dy = -1; dy <= 1 && found < 0; ++dy)
        for (int dz = -1; dz <= 1 && found < 0; ++dz) {
          const auto it = cells.find(cellKey(cx + dx, cy + dy, cz + dz));
          if (it == cells.end()) continue;
          for (const int r : it->second) {
            if (glm::length(representative[static_cast<size_t>(r)] - p) <= tolerance) {
              found = r;
              break;
            }
          }
        }
    if (found < 0) {
      found = static_cast<int>(representative.size());
      representative.push_back(p);
      cells[cellKey(cx, cy, cz)].push_back(found);
    }
    pointOf[v] = found;
  }
  points = static_cast<int>(representative.size());
  return pointOf;
}

// With a tolerance of 0 every vertex index is its own point: closure by index.
Topology TopologyOf(const Mesh& mesh, float tolerance = 1e-4f) {
  Topology t;
  const std::vector<uint32_t>& indices = mesh.GetTriangles();
  std::vector<int> point;
  if (tolerance > 0) {
    point = MergePoints(mesh.vertices(), tolerance, t.points);
  } else {
    for (int v = 0; v < mesh.vertexCount(); ++v) point.push_back(v);
    t.points = mesh.vertexCount();
  }
  // Per undirected edge: uses in each direction (low to high point, high to low).
  std::map<std::pair<int, int>, std::array<int, 2>> edges;
  for (size_t k = 0; k + 2 < indices.size(); k += 3) {
    const int p[3] = {point[indices[k]], point[indices[k + 1]], point[indices[k + 2]]};

    ++t.triangles;
    const Vector3 a = mesh.vertices()[indices[k]], b = mesh.vertices()[indices[k + 1]],
                  c = mesh.vertices()[indices[k + 2]];
    t.volume += glm::dot(glm::dvec3(a), glm::cross(glm::dvec3(b), glm::dvec3(c))) / 6.0;
    // A triangle with a corner snapped onto another (a sample exactly at the threshold) is
    // a collapsed edge: it bounds nothing.
    if (p[0] == p[1] || p[1] == p[2] || p[2] == p[0]) {
      ++t.collapsed;
      continue;
    }
    for (int e = 0; e < 3; ++e) {
      const int from = p[e], to = p[(e + 1) % 3];
      auto& uses = edges[{std::min(from, to), std::max(from, to)}];
      ++uses[from < to ? 0 : 1];
    }
  }
  for (const auto& [edge, uses] : edges) {
    const int total = uses[0] + uses[1];
    if (total == 1) ++t.openEdges;
    if (total > 2 || uses[0] > 1 || uses[1] > 1) ++t.nonManifold;
  }
  return t;
}

// The impacts of a carve chain of radius r and depth D from `hit` along `direction`.
json CarveChain(Vector3 hit, Vector3 direction, float r, float depth, float time) {
  json impacts = json::array();
  for (float o = 0; o <= std::max(2 * depth - r, 0.0f); o += r)
    impacts.push_back(testing::ImpactJson(hit + direction * o, r, time));
  return impacts;
}

struct TopologyCase {
  std::string name;
  json impacts;
  bool welding;
  double minVolume, maxVolume;
};

void PrintTo(const TopologyCase& c, std::ostream* out) {
  *out << c.name;
}

class SurfaceTopologyTest : public ::testing::TestWithParam<TopologyCase> {};

TEST_P(SurfaceTopologyTest, TheSurfaceIsClosedAndFacesOut) {
  const TopologyCase& c = GetParam();
  // A ball of radius 5.15 (sphere 10.3, threshold 0.5) inside a 20-sample grid (-10 to 9);
  // no sample sits exactly on it.
  TestWorld world;
  SurfaceScene s = LoadSurfaceScene(
      world, SurfaceSceneJson({{"nX", 20}, {"nY", 20}, {"nZ", 20}, {"vertexWelding", c.welding}},
                              {{"sphereRadius", 10.3}, {"impacts", c.impacts}}));
  ASSERT_TRUE(s.setup);
  world.Step();
  const std::shared_ptr<Mesh> mesh = CurrentMesh(*s.setup);
  ASSERT_NE(mesh, nullptr);
  const Topology t = TopologyOf(*mesh);
  ASSERT_GT(t.triangles, 100);
  EXPECT_EQ(t.openEdges, 0);
  EXPECT_EQ(t.nonManifold, 0);
  EXPECT_GT(t.volume, c.minVolume);
  EXPECT_LT(t.volume, c.maxVolume);
  EXPECT_LT(t.collapsed, t.triangles / 10);
  if (!c.welding) return;
  // Welded, the surface is closed by index alone: every cube that shares a grid edge gives
  // its cut point the same bits, so no vertex is there twice.
  const Topology byIndex = TopologyOf(*mesh, 0);
  EXPECT_EQ(byIndex.openEdges, 0);
  EXPECT_EQ(byIndex.nonManifold, 0);
  EXPECT_EQ(byIndex.points, t.points);
  // One vertex per cut grid edge, as a flying-edges polygoniser has, where no sample lies
  // within 0.00001 of the threshold (a cut point snapped onto a sample is shared by its edges).
  const ScalarField& field = s.potential->scalarField;
  int cut = 0;
  bool snapped = false;
  const int n = 20;
  const auto at = [&](int x, int y, int z) {
    return field[static_cast<size_t>((x * n + y) * n + z)].potential;
  };
  for (int x = 0; x < n; ++x)
    for (int y = 0; y < n; ++y)
      for (int z = 0; z < n; ++z) {
        const float f = at(x, y, z);
        snapped = snapped || std::abs(static_cast<double>(0.5f - f)) < 0.00001;
        if (x + 1 < n) cut += (f > 0.5f) != (at(x + 1, y, z) > 0.5f);
        if (y + 1 < n) cut += (f > 0.5f) != (at(x, y + 1, z) > 0.5f);
        if (z + 1 < n) cut += (f > 0.5f) != (at(x, y, z + 1) > 0.5f);
      }
  ASSERT_FALSE(snapped);
  EXPECT_EQ(mesh->vertexCount(), cut);
}

const double kBall = 4.0 / 3.0 * std::numbers::pi * std::pow(5.15, 3);  // 572

INSTANTIATE_TEST_SUITE_P(
    Surfaces, SurfaceTopologyTest,
    ::testing::Values(
        TopologyCase{"Untouched", json::array(), true, 0.95 * kBall, 1.01 * kBall},
        TopologyCase{"UntouchedUnwelded", json::array(), false, 0.95 * kBall, 1.01 * kBall},
        // Craters at the surface: each takes some volume away, none leaves the grid.
        TopologyCase{"Impacts",
                     json::array({testing::ImpactJson({0, 0, -5}, 2.5f, 1),
                                  testing::ImpactJson({5, 0, 0}, 2, 2),
                                  testing::ImpactJson({3, 3, 2.5f}, 1.5f, 3),
                                  testing::ImpactJson({-2, 4.5f, 0}, 3, 4)}),
                     true, 0.6 * kBall, 0.97 * kBall},
        // Six impacts of radius 1 from the surface toward the centre, as a hit carves.
        TopologyCase{"CarveChain", CarveChain({0, -5, 0}, {0, 1, 0}, 1, 3, 5), true, 0.8 * kBall,
                     0.99 * kBall},
        TopologyCase{"CarveChainUnwelded", CarveChain({0, -5, 0}, {0, 1, 0}, 1, 3, 5), false,
                     0.8 * kBall, 0.99 * kBall}),
    [](const ::testing::TestParamInfo<TopologyCase>& info) { return info.param.name; });

}  // namespace
}  // namespace valdrek
