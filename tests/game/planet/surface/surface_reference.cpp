/*
 * Computes a surface mesh with plain serial loops, as the yardstick for the tests.
 * BuildScalarField gives each grid point a value, Polygonise cuts the cubes between the points
 * into loose coloured triangles, and Assemble turns those into vertex and index lists, from which
 * CalculateUVs derives coordinates. The stages share no state, but each relies on the order of the
 * one before: points with z running fastest, then triangles in cube order. The remaining functions
 * bring the builder's own types into these forms and compare a mesh with an assembly whose
 * vertices are numbered differently.
 */
#include "tests/game/planet/surface/surface_reference.h"

#include <cmath>
#include <unordered_map>

#include "game/planet/surface/marching_cubes_tables.h"

namespace valdrek::reference {

namespace {

float Dist(Vector3 a, Vector3 b) {
  const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// Half the point counts, not scaled by the spacing. With 10 points at spacing 1 the offset is 5,
// so coordinates 0 to 9 become -5 to 4.
Vector3 Half(int nX, int nY, int nZ) {
  return Vector3(static_cast<float>(nX) * 0.5f, static_cast<float>(nY) * 0.5f,
                 static_cast<float>(nZ) * 0.5f);
}

struct Corner {
  bool flag;
  Vector3 position;
  float value;
  bool impacted;
};

// Callers pass an edge whose ends lie on different sides of t, so f1 - f0 is not zero. With t =
// 0.5, f0 = 0.8 and f1 = 0.4, mu is -0.3 / -0.4 = 0.75. An end within 0.00001 of t is returned as
// it is, p0 first, and so is an end of infinite value, which would otherwise make mu NaN or lose
// the cut.
Vector3 Interpolate(float t, Vector3 p0, Vector3 p1, float f0, float f1) {
  if (std::fabs(static_cast<double>(t - f0)) < 0.00001 || std::isinf(f0)) return p0;
  if (std::fabs(static_cast<double>(t - f1)) < 0.00001 || std::isinf(f1)) return p1;
  const float mu = (t - f0) / (f1 - f0);
  return Vector3(p0.x + mu * (p1.x - p0.x), p0.y + mu * (p1.y - p0.y), p0.z + mu * (p1.z - p0.z));
}

// Equality is exact, with no tolerance, so two vertices weld only if their coordinates were
// computed to the same floats.
struct PositionKey {
  Vector3 p;
  bool operator==(const PositionKey& o) const {
    return p.x == o.p.x && p.y == o.p.y && p.z == o.p.z;
  }
};
struct PositionHash {
  size_t operator()(const PositionKey& k) const {
    // +0 folds -0 into +0, which compares equal.
    return std::hash<float>()(k.p.x + 0.0f) * 31u + std::hash<float>()(k.p.y + 0.0f) * 7u +
           std::hash<float>()(k.p.z + 0.0f);
  }
};

}  // namespace

Vector3 Normalize(Vector3 v) {
  const float len = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  // Triangles with coinciding corners have a zero cross product; they yield a zero vector here
  // instead of NaN, and so add nothing to a summed normal.
  if (len > 0.00001) return Vector3(v.x / len, v.y / len, v.z / len);
  return Vector3(0, 0, 0);
}

std::vector<ScalarFieldPoint> BuildScalarField(int nX, int nY, int nZ, float gridSize,
                                               Vector3 sphereCenter, float sphereRadius,
                                               std::span<const Impact> impacts) {
  if (nX <= 0 || nY <= 0 || nZ <= 0) return {};
  const int n = nX * nY * nZ;
  const Vector3 half = Half(nX, nY, nZ);
  const Vector3 center = sphereCenter + half;
  std::vector<ScalarFieldPoint> field(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    // Undoes the index (x * nY + y) * nZ + z that Polygonise uses. With 10 points per axis, i =
    // 234 gives x = 2, y = 3, z = 4.
    const int x = i / (nY * nZ);
    const int y = (i % (nY * nZ)) / nZ;
    const int z = i % nZ;
    const Vector3 p(gridSize * static_cast<float>(x), gridSize * static_cast<float>(y),
                    gridSize * static_cast<float>(z));
    bool impacted = false;
    const float d = Dist(p, center);
    float value = 0;
    // The value falls from 1 at the centre to 0 at the radius and stays 0 beyond it.
    if (d <= sphereRadius) value = 1 - d / sphereRadius;
    for (const Impact& impact : impacts) {
      // Impact positions are relative to the middle of the grid, so they need the same shift as
      // the sphere centre.
      const float r = Dist(p, impact.impactPosition + half);
      // A power of 0 or less carves nothing.
      if (impact.impactPower > 0 && r <= impact.impactPower) {
        // A point at exactly the impact's reach is marked although it loses 0. Overlapping impacts
        // add up, so the value can drop below zero.
        impacted = true;
        value -= 1 - r / impact.impactPower;
      }
    }
    field[static_cast<size_t>(i)] = ScalarFieldPoint{p, value, impacted};
  }
  return field;
}

std::vector<ColoredTriangle> Polygonise(std::span<const ScalarFieldPoint> field, int nX, int nY,
                                        int nZ, float thresholdValue,
                                        std::span<const Impact> impacts) {
  std::vector<ColoredTriangle> out;
  if (nX < 2 || nY < 2 || nZ < 2) return out;
  const Vector3 half = Half(nX, nY, nZ);
  std::vector<Corner> flags(field.size());
  for (size_t i = 0; i < field.size(); ++i) {
    // The comparison is strict: a value equal to the threshold counts as outside. Positions move
    // back to coordinates around the middle of the grid.
    flags[i] = Corner{field[i].potential > thresholdValue, field[i].position - half,
                      field[i].potential, field[i].impacted};
  }
  // Red carries the latest time among impacts within 1.5 times their power: at power 2 the reach
  // is 3, and of times 4 and 7 in reach, 7 wins. Times of 0 or less leave it at 0.
  const auto vertexOf = [&](Vector3 position, bool impacted) {
    ColoredVertex v;
    v.Position = position;
    v.Impacted = impacted;
    float latest = 0;
    for (const Impact& impact : impacts) {
      // The shift cancels in exact arithmetic but not in float rounding, so dropping it could move
      // a vertex across the edge of an impact's reach.
      const float d = Dist(position + half, impact.impactPosition + half);
      if (d <= 1.5f * impact.impactPower && impact.timeOfImpact > latest) {
        latest = impact.timeOfImpact;
      }
    }
    v.Color = impacted ? Color{latest, 0, 0, 1} : Color{0, 1, 0, 1};
    return v;
  };
  const int m = (nY - 1) * (nZ - 1);
  const int cubes = (nX - 1) * m;
  for (int c = 0; c < cubes; ++c) {
    // Here m is the number of cubes in one x layer. With 10 points per axis m is 81, and c = 100
    // gives i = 1, j = 19 / 9 = 2, k = 1.
    const int i = c / m, j = (c % m) / (nZ - 1), k = c % (nZ - 1);
    Corner corner[8];
    int cubeIndex = 0;
    for (int n = 0; n < 8; ++n) {
      const int x = i + kCornerOffsets[n][0], y = j + kCornerOffsets[n][1],
                z = k + kCornerOffsets[n][2];
      corner[n] = flags[static_cast<size_t>((x * nY + y) * nZ + z)];
      // Corners 0 and 3 inside give 1 + 8 = 9, which selects the entry in both tables.
      if (corner[n].flag) cubeIndex += 1 << n;
    }
    const int mask = edgeTable[static_cast<size_t>(cubeIndex)];
    if (mask == 0) continue;
    // Only slots whose bit is set in the mask get filled; the triangle rows read no others.
    Vector3 cut[12];
    bool cutImpacted[12] = {};
    for (int e = 0; e < 12; ++e) {
      if (!(mask & (1 << e))) continue;
      // Every grid edge from its end of the smaller grid coordinate, so the cubes that share
      // it agree bit for bit.
      const Corner& a = corner[kEdgeCornersLowHigh[e][0]];
      const Corner& b = corner[kEdgeCornersLowHigh[e][1]];
      cut[e] = Interpolate(thresholdValue, a.position, b.position, a.value, b.value);
      cutImpacted[e] = a.impacted || b.impacted;
    }
    // Each row has 16 entries, three per triangle, and ends at -1. Cube index 9 starts at entry
    // 144.
    for (int t = 0; triTableOneDim[static_cast<size_t>(16 * cubeIndex + t)] != -1; t += 3) {
      ColoredTriangle tri;
      ColoredVertex* vs[3] = {&tri.vertex0, &tri.vertex1, &tri.vertex2};
      for (int q = 0; q < 3; ++q) {
        const int e = triTableOneDim[static_cast<size_t>(16 * cubeIndex + t + q)];
        *vs[q] = vertexOf(cut[e], cutImpacted[e]);
      }
      out.push_back(tri);
    }
  }
  return out;
}

// Without welding every corner becomes its own vertex. With it, a repeated position reuses the
// first vertex, keeps that vertex's colour and adds the new face normal to its sum. The sums are
// left unnormalised for the caller.
Assembly Assemble(std::span<const ColoredTriangle> triangles, bool vertexWelding,
                  float thresholdValue) {
  Assembly a;
  std::unordered_map<PositionKey, int, PositionHash> dict;
  for (const ColoredTriangle& tri : triangles) {
    const Vector3 p0 = tri.vertex0.Position, p1 = tri.vertex1.Position, p2 = tri.vertex2.Position;
    // The cross product takes p2 before p1, so it faces the way of the order 2, 1, 0: corners
    // (0,0,0), (1,0,0), (0,1,0) give (0, 0, -1). It is normalised first, so large and small
    // triangles weigh the same in a shared vertex.
    const Vector3 e1 = p2 - p0, e2 = p1 - p0;
    const Vector3 n = Normalize(
        Vector3(e1.y * e2.z - e2.y * e1.z, e1.z * e2.x - e2.z * e1.x, e1.x * e2.y - e2.x * e1.y));
    int ids[3];
    const ColoredVertex* vs[3] = {&tri.vertex0, &tri.vertex1, &tri.vertex2};
    for (int k = 0; k < 3; ++k) {
      const PositionKey key{vs[k]->Position};
      // The map stays empty when welding is off, and the lookup is skipped.
      const auto found = vertexWelding ? dict.find(key) : dict.end();
      if (found != dict.end()) {
        ids[k] = found->second;
        a.normalList[static_cast<size_t>(ids[k])] += n;
      } else {
        ids[k] = static_cast<int>(a.vertexList.size());
        if (vertexWelding) dict.emplace(key, ids[k]);
        a.vertexList.push_back(vs[k]->Position);
        a.coloredVertexList.push_back(*vs[k]);
        a.normalList.push_back(n);
      }
    }
    if (thresholdValue > 0) {
      a.indexList.insert(a.indexList.end(), {ids[2], ids[1], ids[0]});
    } else {
      a.indexList.insert(a.indexList.end(), {ids[0], ids[1], ids[2]});
    }
  }
  return a;
}

std::vector<Vector2> CalculateUVs(std::span<const Vector3> vertices) {
  std::vector<Vector2> uvs;
  if (vertices.empty()) return uvs;
  float sx = 0, sy = 0, sz = 0;
  for (const Vector3& v : vertices) {
    sx += v.x;
    sy += v.y;
    sz += v.z;
  }
  const float count = static_cast<float>(vertices.size());
  // The centre is the mean over the list, so a position that occurs several times pulls it more,
  // and welded and unwelded lists can get different coordinates.
  const Vector3 c(sx / count, sy / count, sz / count);
  for (const Vector3& v : vertices) {
    const Vector3 n = Normalize(v - c);
    float u = std::atan2(n.z, n.x) / 6.2831855f;
    // Moves u from the range -0.5 to 0.5 into the range just above 0.096 up to 1.096. Direction +x
    // gives 0 and becomes 1, while -x stays at 0.5.
    if (u <= 0.096f) u += 1.0f;
    uvs.emplace_back(u, 1.0f - std::acos(n.y) / 3.1415927f);
  }
  return uvs;
}

}  // namespace valdrek::reference

namespace valdrek::reference {

// The flat result is indexed by position in Polygonise, so the field must iterate with z fastest,
// then y, then x.
std::vector<ScalarFieldPoint> Points(const ScalarField& field) {
  std::vector<ScalarFieldPoint> points;
  for (const ScalarFieldPoint& p : field) points.push_back(p);
  return points;
}

std::vector<ColoredTriangle> Polygonise(const ScalarField& field, float thresholdValue,
                                        std::span<const Impact> impacts) {
  return Polygonise(Points(field), field.grid.nX, field.grid.nY, field.grid.nZ, thresholdValue,
                    impacts);
}

std::vector<ColoredTriangle> TrianglesOf(const SurfaceMesh& mesh, float thresholdValue) {
  std::vector<ColoredTriangle> out;
  const auto vertex = [&](uint32_t v) {
    ColoredVertex c;
    c.Position = mesh.vertices[v];
    c.Color = mesh.colors[v];
    // Polygonise gives impacted vertices green 0 and the others green 1, so the colour is enough
    // to recover the flag.
    c.Impacted = c.Color.g == 0;
    return c;
  };
  for (size_t t = 0; 3 * t + 2 < mesh.indices.size(); ++t) {
    const uint32_t* i = &mesh.indices[3 * t];
    // Undoes the corner order chosen in Assemble, so the threshold must be the one the mesh was
    // built with.
    out.push_back(thresholdValue > 0 ? ColoredTriangle{vertex(i[2]), vertex(i[1]), vertex(i[0])}
                                     : ColoredTriangle{vertex(i[0]), vertex(i[1]), vertex(i[2])});
  }
  return out;
}

// Walks both index lists in step and pairs each mesh vertex with one plain vertex, so triangles
// and their corners must come in the same order. Returns a description of the first mismatch, or
// an empty string if there is none.
std::string SameUpToNumbering(const SurfaceMesh& mesh, const Assembly& plain,
                              std::span<const Vector3> plainNormals,
                              std::span<const Vector2> plainUv, float tolerance) {
  if (mesh.indices.size() != plain.indexList.size()) return "another triangle count";
  if (mesh.vertices.size() != plain.vertexList.size()) return "another vertex count";
  if (mesh.normals.size() != mesh.vertices.size() || mesh.colors.size() != mesh.vertices.size() ||
      mesh.uv.size() != mesh.vertices.size())
    return "vertex arrays of other lengths";
  // Here -1 means not paired yet; 64 bits hold it beside every 32-bit index.
  std::vector<int64_t> meshOf(plain.vertexList.size(), -1), plainOf(mesh.vertices.size(), -1);
  for (size_t k = 0; k < mesh.indices.size(); ++k) {
    const uint32_t v = mesh.indices[k];
    const size_t p = static_cast<size_t>(plain.indexList[k]);
    const std::string at = "corner " + std::to_string(k) + ": ";
    if (v >= mesh.vertices.size()) return at + "index out of range";
    // If mesh vertex 7 first meets plain vertex 2, the two stay paired: a later 7 against 3, or 8
    // against 2, is reported. Checking both directions catches vertices wrongly merged as well as
    // wrongly split.
    if (meshOf[p] == -1 && plainOf[v] == -1) {
      meshOf[p] = v;
      plainOf[v] = static_cast<int64_t>(p);
    } else if (meshOf[p] != v || plainOf[v] != static_cast<int64_t>(p)) {
      return at + "another sharing of vertices";
    }
    if (!SameBits(mesh.vertices[v], plain.vertexList[p])) return at + "another position";
    if (!SameBits(mesh.colors[v], plain.coloredVertexList[p].Color)) return at + "another colour";
    // Normals and coordinates come from float sums whose rounding depends on the order of
    // addition, which another numbering can change, so they get a tolerance where positions and
    // colours must match in every bit.
    if (glm::length(mesh.normals[v] - plainNormals[p]) > tolerance) return at + "another normal";
    if (glm::length(mesh.uv[v] - plainUv[p]) > tolerance) return at + "other coordinates";
  }
  return "";
}

}  // namespace valdrek::reference
