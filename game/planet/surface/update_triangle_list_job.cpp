#include "game/planet/surface/update_triangle_list_job.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "game/planet/surface/impact_grid.h"
#include "game/planet/surface/marching_cubes_tables.h"

namespace valdrek {

namespace {

// Fixed-size chunks of whole cube rows (constant i and j): each chunk writes its own buffer,
// and the buffers are joined in chunk order, which is cube order.
constexpr int kCubesPerChunk = 1024;
constexpr int64_t kCornersPerChunk = 4096;

}  // namespace

struct UpdateTriangleListJob::Data {
  SampleGrid grid;
  Vector3 half{0, 0, 0};
  std::span<const ScalarFieldPoint> field;
  std::vector<Impact> impacts;
  float thresholdValue = 0;
  std::vector<Vector3> impactCentres;  // grid space
  std::vector<float> colourReaches;    // 1.5 x power; left out (-1) when the time cannot win
  std::vector<int32_t> colourOrder;    // impact indices, latest time first
  ImpactGrid colourGrid;
  // What a vertex needs of each entry of the colour grid, laid out as its index runs, so that
  // a walk reads one cell's impacts one after the other.
  struct ColourEntry {
    Vector3 centre;     // grid space
    float reach;        // 1.5 x power
    float rejectAbove;  // squared distances above this are certainly out of reach
    float time;
  };
  std::vector<ColourEntry> colourImpacts;  // by impact index
  std::vector<ColourEntry> colourEntries;
  int rowsPerChunk = 1;
  // Own cache line per chunk: workers append to neighbouring chunks at the same time.
  struct alignas(64) Chunk {
    std::vector<ColoredTriangle> triangles;
  };
  std::vector<Chunk> chunks;
  std::vector<size_t> chunkOffsets;
  std::vector<ColoredTriangle> triangles;
  bool joined = false;
};

UpdateTriangleListJob::UpdateTriangleListJob() : data_(std::make_unique<Data>()) {}

UpdateTriangleListJob::UpdateTriangleListJob(std::span<const ScalarFieldPoint> scalarField, int nX,
                                             int nY, int nZ, std::span<const Impact> impacts,
                                             float thresholdValue)
    : UpdateTriangleListJob() {
  Prepare(scalarField, nX, nY, nZ, impacts, thresholdValue);
}

UpdateTriangleListJob::UpdateTriangleListJob(UpdateTriangleListJob&&) noexcept = default;

UpdateTriangleListJob& UpdateTriangleListJob::operator=(UpdateTriangleListJob&& other) noexcept {
  if (this != &other) {
    handle_.Complete();
    data_ = std::move(other.data_);
    handle_ = std::move(other.handle_);
  }
  return *this;
}

UpdateTriangleListJob::~UpdateTriangleListJob() = default;

void UpdateTriangleListJob::BuildFlagList(std::span<const ScalarFieldPoint> scalarField, int nX,
                                          int nY, int nZ, float thresholdValue,
                                          std::vector<flagNode>& flagList) {
  const SampleGrid grid{nX, nY, nZ};
  assert(scalarField.size() == static_cast<size_t>(grid.SampleCount()));
  const Vector3 half = grid.HalfExtent();
  flagList.resize(scalarField.size());
  ParallelFor(static_cast<int64_t>(flagList.size()), kCornersPerChunk,
              [&](int64_t begin, int64_t end) {
                for (int64_t i = begin; i < end; ++i) {
                  const ScalarFieldPoint& sample = scalarField[static_cast<size_t>(i)];
                  flagList[static_cast<size_t>(i)] =
                      flagNode{sample.potential > thresholdValue, sample.position - half,
                               sample.potential, sample.impacted};
                }
              });
}

std::vector<flagNode> UpdateTriangleListJob::BuildFlagList(
    std::span<const ScalarFieldPoint> scalarField, int nX, int nY, int nZ, float thresholdValue) {
  std::vector<flagNode> flagList;
  BuildFlagList(scalarField, nX, nY, nZ, thresholdValue, flagList);
  return flagList;
}

Vector3 UpdateTriangleListJob::interpolateVertices(float thresholdValue, Vector3 p0, Vector3 p1,
                                                   float f0, float f1) {
  // The differences are single precision; the tolerance is the double 0.00001.
  const float d0 = thresholdValue - f0;
  const float d1 = thresholdValue - f1;
  if (std::abs(static_cast<double>(d0)) < 0.00001 || std::isinf(f0)) return p0;
  if (std::abs(static_cast<double>(d1)) < 0.00001 || std::isinf(f1)) return p1;
  const float mu = d0 / (f1 - f0);
  return Vector3(p0.x + mu * (p1.x - p0.x), p0.y + mu * (p1.y - p0.y), p0.z + mu * (p1.z - p0.z));
}

void UpdateTriangleListJob::Prepare(std::span<const ScalarFieldPoint> scalarField, int nX, int nY,
                                    int nZ, std::span<const Impact> impacts, float thresholdValue) {
  handle_.Complete();
  Data& d = *data_;
  d.grid = SampleGrid{nX, nY, nZ};
  d.half = d.grid.HalfExtent();
  d.thresholdValue = thresholdValue;
  assert(scalarField.size() == static_cast<size_t>(d.grid.SampleCount()));
  d.field = scalarField;

  d.impacts.assign(impacts.begin(), impacts.end());
  d.impactCentres.clear();
  d.colourReaches.clear();
  for (const Impact& impact : d.impacts) {
    d.impactCentres.push_back(impact.impactPosition + d.half);
    // A time of 0 or less never replaces the starting 0, so such impacts need no visit.
    d.colourReaches.push_back(impact.timeOfImpact > 0 ? 1.5f * impact.impactPower : -1.0f);
  }
  d.colourGrid.Clear();
  if (!d.impacts.empty() && !d.field.empty()) {
    // The colour takes the latest time in reach, and a maximum does not depend on the order
    // of its terms (nor on the order of equal times): listing the latest first lets a vertex
    // stop at its first hit. Times that cannot win (0 or less, NaN) count as 0.
    const auto key = [&d](int32_t i) {
      const float t = d.impacts[static_cast<size_t>(i)].timeOfImpact;
      return t > 0 ? t : 0.0f;
    };
    const int32_t count = static_cast<int32_t>(d.impacts.size());
    d.colourOrder.resize(d.impacts.size());
    // The game clock only grows, so the list is usually in time order already.
    for (int32_t i = 0; i < count; ++i) d.colourOrder[static_cast<size_t>(i)] = count - 1 - i;
    if (!std::is_sorted(d.colourOrder.begin(), d.colourOrder.end(),
                        [&key](int32_t a, int32_t b) { return key(a) > key(b); })) {
      std::sort(d.colourOrder.begin(), d.colourOrder.end(),
                [&key](int32_t a, int32_t b) { return key(a) > key(b); });
    }
    // Vertices lie on cube edges, inside the box of the first and last sample.
    const Vector3 a = d.field.front().position;
    const Vector3 b = d.field.back().position;
    // Wide cells: fewer entries to build, and the latest-first order keeps the walks short.
    // Widened by one sample spacing, the candidates at a cube's corner 0 serve every vertex
    // on the cube's edges.
    double spacing = 0;
    if (d.grid.CubeCount() > 0) {
      const double x0 = d.field.front().position.x;
      const double x1 = d.field[static_cast<size_t>(d.grid.GetLinearIndex(1, 0, 0))].position.x;
      spacing = std::abs(x1 - x0);
    }
    d.colourGrid.BuildInOrder(d.impactCentres, d.colourReaches, d.colourOrder, glm::min(a, b),
                              glm::max(a, b), 2.0, spacing);
    d.colourImpacts.resize(d.impacts.size());
    for (size_t i = 0; i < d.impacts.size(); ++i) {
      const double r = d.colourReaches[i];
      // Rounded up into single precision, so the bound stays on the safe side.
      float bound = static_cast<float>(r * r * (1.0 + 2e-6));
      if (static_cast<double>(bound) < r * r * (1.0 + 1e-6))
        bound = std::nextafter(bound, INFINITY);
      d.colourImpacts[i] = Data::ColourEntry{d.impactCentres[i], d.colourReaches[i], bound,
                                             d.impacts[i].timeOfImpact};
    }
    const std::vector<int32_t>& listed = d.colourGrid.indices();
    d.colourEntries.resize(listed.size());
    for (size_t n = 0; n < listed.size(); ++n) {
      d.colourEntries[n] = d.colourImpacts[static_cast<size_t>(listed[n])];
    }
  }

  const int cubes = d.grid.CubeCount();
  const int rows = cubes > 0 ? (nX - 1) * (nY - 1) : 0;
  d.rowsPerChunk = cubes > 0 ? std::max(1, kCubesPerChunk / (nZ - 1)) : 1;
  const size_t chunkCount = static_cast<size_t>((rows + d.rowsPerChunk - 1) / d.rowsPerChunk);
  d.chunks.resize(chunkCount);
  for (auto& chunk : d.chunks) chunk.triangles.clear();
  d.joined = false;
}

const SampleGrid& UpdateTriangleListJob::grid() const {
  return data_->grid;
}
float UpdateTriangleListJob::thresholdValue() const {
  return data_->thresholdValue;
}
const std::vector<Impact>& UpdateTriangleListJob::impacts() const {
  return data_->impacts;
}
int UpdateTriangleListJob::CubeCount() const {
  return data_->grid.CubeCount();
}

flagNode UpdateTriangleListJob::Corner(const Data& d, int index) {
  // The same arithmetic as BuildFlagList, so a view and a built list agree bit for bit.
  const ScalarFieldPoint& sample = d.field[static_cast<size_t>(index)];
  return flagNode{sample.potential > d.thresholdValue, sample.position - d.half, sample.potential,
                  sample.impacted};
}

flagNode UpdateTriangleListJob::GetFlag(int index) const {
  return Corner(*data_, index);
}

std::array<flagNode, 8> UpdateTriangleListJob::GetCubeFlags(int i, int j, int k) const {
  std::array<flagNode, 8> corners;
  for (int n = 0; n < 8; ++n) {
    corners[static_cast<size_t>(n)] = Corner(
        *data_, data_->grid.GetLinearIndex(i + kCornerOffsets[n][0], j + kCornerOffsets[n][1],
                                           k + kCornerOffsets[n][2]));
  }
  return corners;
}

ColoredVertex UpdateTriangleListJob::SetVertex(Vector3 position, bool impacted) const {
  return VertexAt(*data_, position, impacted);
}

void UpdateTriangleListJob::Execute(int cube, std::vector<ColoredTriangle>& out) const {
  PolygoniseCube(*data_, cube, out);
}

ColoredVertex UpdateTriangleListJob::VertexAt(const Data& d, Vector3 position, bool impacted) {
  return VertexAt(d, position, impacted, d.colourGrid.CandidateRange(position + d.half));
}

ColoredVertex UpdateTriangleListJob::VertexAt(const Data& d, Vector3 position, bool impacted,
                                              std::pair<int32_t, int32_t> candidates) {
  ColoredVertex vertex;
  vertex.Position = position;
  vertex.Impacted = impacted;
  if (!impacted) {
    vertex.Color = Color{0, 1, 0, 1};
    return vertex;
  }
  // Candidates come latest first, and only impacts with a time above 0 are listed: the
  // first one in reach holds the answer.
  float latest = 0;
  const Vector3 p = position + d.half;
  for (int32_t n = candidates.first; n < candidates.second; ++n) {
    const Data::ColourEntry& e = d.colourEntries[static_cast<size_t>(n)];
    const float dx = p.x - e.centre.x, dy = p.y - e.centre.y, dz = p.z - e.centre.z;
    const float squared = dx * dx + dy * dy + dz * dz;
    // Same test as WithinReach: the square root decides unless the point is certainly out.
    if (squared > e.rejectAbove) continue;
    if (std::sqrt(squared) <= e.reach) {
      latest = e.time;
      break;
    }
  }
  vertex.Color = Color{latest, 0, 0, 1};
  return vertex;
}

void UpdateTriangleListJob::PolygoniseCube(const Data& d, int cube,
                                           std::vector<ColoredTriangle>& out) {
  const glm::ivec3 c = d.grid.GetCubeCoordsFromLinear(cube);
  int corner[8];
  int cubeIndex = 0;
  for (int n = 0; n < 8; ++n) {
    corner[n] = d.grid.GetLinearIndex(c.x + kCornerOffsets[n][0], c.y + kCornerOffsets[n][1],
                                      c.z + kCornerOffsets[n][2]);
    if (d.field[static_cast<size_t>(corner[n])].potential > d.thresholdValue) cubeIndex |= 1 << n;
  }
  ColoredVertex vertices[12];
  EmitCube(d, cubeIndex, corner, 0, vertices, out);
}

void UpdateTriangleListJob::PolygoniseRow(const Data& d, int row, RowEdges& edges,
                                          std::vector<ColoredTriangle>& out) {
  const SampleGrid& g = d.grid;
  const int i = row / (g.nY - 1);
  const int j = row % (g.nY - 1);
  // Sample index at z = 0 of the four edges along z, for corners 0 to 3 (and 4 to 7 at z + 1).
  const int base[4] = {g.GetLinearIndex(i, j, 0), g.GetLinearIndex(i + 1, j, 0),
                       g.GetLinearIndex(i + 1, j + 1, 0), g.GetLinearIndex(i, j + 1, 0)};
  const ScalarFieldPoint* field = d.field.data();
  const float t = d.thresholdValue;
  // Flags of corners 0 to 3 at height z.
  const auto layer = [&](int z) {
    return int{field[base[0] + z].potential > t} | int{field[base[1] + z].potential > t} << 1 |
           int{field[base[2] + z].potential > t} << 2 | int{field[base[3] + z].potential > t} << 3;
  };
  // Vertices computed once serve every cube that shares their edge with the same corners in
  // the same order. The upper face of one cube is the lower face of the next (edges 4 to 7
  // become 0 to 3). The previous row of the same i, when this chunk did it, had edges 11 and
  // 10 on the z-lines that are this row's edges 8 and 9.
  const bool shareRow = edges.row == row - 1 && j > 0;
  const size_t cubes = static_cast<size_t>(g.nZ - 1);
  edges.next8.resize(cubes);
  edges.next9.resize(cubes);
  ColoredVertex vertices[12];
  bool carried = false;
  int lower = layer(0);
  for (int k = 0; k < g.nZ - 1; ++k) {
    const int upper = layer(k + 1);
    const int cubeIndex = lower | upper << 4;
    lower = upper;
    if (edgeTable[static_cast<size_t>(cubeIndex)] == 0) {
      carried = false;
      continue;
    }
    int known = 0;
    if (carried) {
      for (int e = 0; e < 4; ++e) vertices[e] = vertices[e + 4];
      known |= 0x0F;
    }
    if (shareRow) {
      vertices[8] = edges.edge8[static_cast<size_t>(k)];
      vertices[9] = edges.edge9[static_cast<size_t>(k)];
      known |= 1 << 8 | 1 << 9;
    }
    const int corner[8] = {base[0] + k,     base[1] + k,     base[2] + k,     base[3] + k,
                           base[0] + k + 1, base[1] + k + 1, base[2] + k + 1, base[3] + k + 1};
    EmitCube(d, cubeIndex, corner, known, vertices, out);
    edges.next8[static_cast<size_t>(k)] = vertices[11];
    edges.next9[static_cast<size_t>(k)] = vertices[10];
    carried = true;
  }
  std::swap(edges.edge8, edges.next8);
  std::swap(edges.edge9, edges.next9);
  edges.row = row;
}

void UpdateTriangleListJob::EmitCube(const Data& d, int cubeIndex, const int corner[8],
                                     int knownEdges, ColoredVertex vertices[12],
                                     std::vector<ColoredTriangle>& out) {
  const int cutEdges = edgeTable[static_cast<size_t>(cubeIndex)];
  if (cutEdges == 0) return;
  // Looked up once for the whole cube, at its corner 0 (see the margin of the colour grid).
  const std::pair<int32_t, int32_t> candidates =
      d.colourGrid.CandidateRange(d.field[static_cast<size_t>(corner[0])].position);
  for (int l = 0; l < 4; ++l) {
    for (const int e : {l, l + 4, l + 8}) {
      if (!(cutEdges & (1 << e)) || (knownEdges & (1 << e))) continue;
      const flagNode a = Corner(d, corner[kEdgeCorners[e][0]]);
      const flagNode b = Corner(d, corner[kEdgeCorners[e][1]]);
      const Vector3 point =
          interpolateVertices(d.thresholdValue, a.position, b.position, a.fieldValue, b.fieldValue);
      // One colour per cut edge: a vertex shared by several triangles of the cube is the same.
      vertices[e] = VertexAt(d, point, a.impacted || b.impacted, candidates);
    }
  }
  const int* row = &triTableOneDim[static_cast<size_t>(16 * cubeIndex)];
  for (int t = 0; row[t] != -1; t += 3) {
    out.push_back(ColoredTriangle{vertices[row[t]], vertices[row[t + 1]], vertices[row[t + 2]]});
  }
}

void UpdateTriangleListJob::Schedule() {
  assert(!handle_.IsScheduled() && "triangle job scheduled twice");
  Data* d = data_.get();
  for (auto& chunk : d->chunks) chunk.triangles.clear();
  d->joined = false;
  const int rows = d->grid.CubeCount() > 0 ? (d->grid.nX - 1) * (d->grid.nY - 1) : 0;
  handle_ = ScheduleParallelFor(static_cast<int64_t>(d->chunks.size()), 1,
                                [d, rows](int64_t begin, int64_t end) {
                                  for (int64_t chunk = begin; chunk < end; ++chunk) {
                                    auto& out = d->chunks[static_cast<size_t>(chunk)].triangles;
                                    const int first = static_cast<int>(chunk) * d->rowsPerChunk;
                                    const int last = std::min(rows, first + d->rowsPerChunk);
                                    RowEdges edges;
                                    for (int row = first; row < last; ++row) {
                                      PolygoniseRow(*d, row, edges, out);
                                    }
                                  }
                                });
}

void UpdateTriangleListJob::Complete() {
  handle_.Complete();
}
bool UpdateTriangleListJob::IsScheduled() const {
  return handle_.IsScheduled();
}

const std::vector<ColoredTriangle>& UpdateTriangleListJob::Triangles() {
  Complete();
  Data& d = *data_;
  if (d.joined) return d.triangles;
  d.chunkOffsets.resize(d.chunks.size() + 1);
  d.chunkOffsets[0] = 0;
  for (size_t c = 0; c < d.chunks.size(); ++c) {
    d.chunkOffsets[c + 1] = d.chunkOffsets[c] + d.chunks[c].triangles.size();
  }
  d.triangles.resize(d.chunkOffsets.back());
  ParallelFor(static_cast<int64_t>(d.chunks.size()), 1, [&d](int64_t begin, int64_t end) {
    for (int64_t c = begin; c < end; ++c) {
      const auto& chunk = d.chunks[static_cast<size_t>(c)].triangles;
      std::copy(chunk.begin(), chunk.end(),
                d.triangles.begin() +
                    static_cast<std::ptrdiff_t>(d.chunkOffsets[static_cast<size_t>(c)]));
    }
  });
  d.joined = true;
  return d.triangles;
}

const std::vector<ColoredTriangle>& UpdateTriangleListJob::Run() {
  Schedule();
  return Triangles();
}

}  // namespace valdrek
