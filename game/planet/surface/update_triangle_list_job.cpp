#include "game/planet/surface/update_triangle_list_job.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/assert.h"
#include "game/planet/surface/impact_buckets.h"
#include "game/planet/surface/impact_grid.h"
#include "game/planet/surface/marching_cubes_tables.h"

namespace valdrek {

namespace {

// Fixed-size chunks of whole cube rows (constant i and j): each chunk writes its own buffer,
// and the buffers are joined in chunk order, which is cube order.
constexpr int kCubesPerChunk = 1024;
constexpr int64_t kCornersPerChunk = 4096;
// Samples per side of a colour bucket cell.
constexpr int kColourCellSamples = 4;

bool SameBits(float a, float b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}
bool SameImpact(const Impact& a, const Impact& b) {
  return std::memcmp(&a.impactPosition, &b.impactPosition, sizeof(Vector3)) == 0 &&
         SameBits(a.impactPower, b.impactPower) && SameBits(a.timeOfImpact, b.timeOfImpact);
}

// Whether the values strictly increase, or strictly decrease.
bool StrictlyMonotone(std::span<const float> v) {
  bool up = true, down = true;
  for (size_t i = 1; i < v.size(); ++i) {
    up = up && v[i] > v[i - 1];
    down = down && v[i] < v[i - 1];
  }
  for (const float x : v) up = up && std::isfinite(x);
  return up || down;
}

}  // namespace

struct UpdateTriangleListJob::Chunk {
  std::vector<ColoredTriangle> triangles;
  std::vector<uint32_t> keys;
  std::vector<TriangleGrid::Run> runs;  // local first triangle
};

struct UpdateTriangleListJob::Data {
  SampleGrid grid;
  Vector3 half{0, 0, 0};
  std::span<const ScalarFieldPoint> field;
  std::vector<Impact> impacts;
  float thresholdValue = 0;
  // Keys: the field lies on a grid of strictly monotone axes.
  bool keyed = false;
  // The samples' grid-space origin and spacing, when they are evenly spaced.
  Vector3 origin{0, 0, 0};
  float spacing = 0;
  bool evenlySpaced = false;

  // The colours' impacts, bucketed once each: what a vertex needs of each.
  struct ColourEntry {
    Vector3 centre;     // grid space
    float reach;        // 1.5 x power
    float rejectAbove;  // squared distances above this are certainly out of reach
    float time;
  };
  ImpactBuckets colourBuckets;
  std::vector<ColourEntry> colourImpacts;  // by impact index
  std::vector<Impact> bucketed;            // the impacts they were made from
  size_t colouredImpacts = 0;              // impacts bucketed so far
  // The bucketed times never fall from one impact to the next: the last in reach is the
  // latest.
  bool timesInOrder = true;
  float latestTime = 0;
  // What the buckets were made for.
  SampleGrid colourGrid;
  Vector3 colourOrigin{0, 0, 0};
  float colourSpacing = 0;
  bool colourOneCell = true;

  int rowsPerChunk = 1;
  // Own cache line per chunk: workers append to neighbouring chunks at the same time.
  struct alignas(64) PaddedChunk {
    Chunk chunk;
  };
  std::vector<PaddedChunk> chunks;
  std::vector<uint32_t> rowRuns;  // per row of cubes, how many cubes hold triangles
  std::vector<size_t> chunkOffsets;
  std::vector<ColoredTriangle> triangles;
  std::vector<uint32_t> keys;
  std::shared_ptr<TriangleGrid> triangleGrid;
  bool joined = false;

  // Keeping the last run's triangles: what it ran on, the hint for this one, and the chunks
  // to run again.
  const ScalarFieldPoint* lastField = nullptr;
  size_t lastFieldSize = 0;
  float lastThreshold = 0;
  bool lastKeyed = false;
  bool lastEvenlySpaced = false;
  bool hasLastRun = false;
  bool hinted = false;
  std::vector<SampleBox> changed;
  bool everyChunk = true;
  std::vector<uint8_t> chunkDirty;
  std::vector<int32_t> dirtyChunks;
  int rowsRun = 0;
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
  VALDREK_ASSERT(scalarField.size() == static_cast<size_t>(grid.SampleCount()));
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
  VALDREK_ASSERT(scalarField.size() == static_cast<size_t>(d.grid.SampleCount()));
  d.field = scalarField;
  d.impacts.assign(impacts.begin(), impacts.end());

  // The grid the samples lie on: the axis lines through sample 0.
  d.keyed = false;
  d.evenlySpaced = false;
  d.origin = Vector3(0, 0, 0);
  d.spacing = 0;
  if (!d.field.empty()) {
    d.origin = d.field.front().position;
    std::vector<float> axis[3];
    for (int x = 0; x < nX; ++x)
      axis[0].push_back(d.field[static_cast<size_t>(d.grid.GetLinearIndex(x, 0, 0))].position.x);
    for (int y = 0; y < nY; ++y)
      axis[1].push_back(d.field[static_cast<size_t>(d.grid.GetLinearIndex(0, y, 0))].position.y);
    for (int z = 0; z < nZ; ++z) axis[2].push_back(d.field[static_cast<size_t>(z)].position.z);
    // The last sample must sit where the axes say: a grid laid out as the field job lays it.
    const Vector3 last = d.field.back().position;
    d.keyed = StrictlyMonotone(axis[0]) && StrictlyMonotone(axis[1]) && StrictlyMonotone(axis[2]) &&
              last == Vector3(axis[0].back(), axis[1].back(), axis[2].back()) &&
              uint64_t{4} * d.field.size() < kNoKey;
    if (d.keyed && nX > 1 && nY > 1 && nZ > 1) {
      const float g = axis[0][1] - axis[0][0];
      d.spacing = g;
      d.evenlySpaced = g > 0 && axis[1][1] - axis[1][0] == g && axis[2][1] - axis[2][0] == g;
    }
  }
  const int cubes = d.grid.CubeCount();
  const int rows = cubes > 0 ? (nX - 1) * (nY - 1) : 0;
  const int rowsPerChunk = cubes > 0 ? std::max(1, kCubesPerChunk / (nZ - 1)) : 1;
  const size_t chunkCount = static_cast<size_t>((rows + rowsPerChunk - 1) / rowsPerChunk);
  // The last run's triangles still hold where the field is the same array, laid out the
  // same, and the hint says what changed in it.
  const bool sameLayout = d.hasLastRun && d.hinted && d.field.data() == d.lastField &&
                          d.field.size() == d.lastFieldSize &&
                          SameBits(thresholdValue, d.lastThreshold) &&
                          rowsPerChunk == d.rowsPerChunk && chunkCount == d.chunks.size() &&
                          d.rowRuns.size() == static_cast<size_t>(rows) && d.keyed == d.lastKeyed &&
                          d.evenlySpaced == d.lastEvenlySpaced;
  d.hasLastRun = false;  // until this one runs
  d.rowsPerChunk = rowsPerChunk;
  d.chunks.resize(chunkCount);
  d.chunkDirty.assign(chunkCount, 0);
  d.dirtyChunks.clear();
  d.everyChunk = true;
  const bool coloursGrew = PrepareColours();
  if (sameLayout && coloursGrew) {
    d.everyChunk = false;
    for (const SampleBox& box : d.changed) {
      // A sample is a corner of the cubes up to one before it on each axis.
      MarkRows(box.lo - 1, box.hi);
    }
  } else {
    d.rowRuns.assign(static_cast<size_t>(rows), 0);
  }
  d.hinted = false;
  d.changed.clear();
  d.joined = false;
}

void UpdateTriangleListJob::SetChangedSamples(std::vector<SampleBox> boxes) {
  data_->hinted = true;
  data_->changed = std::move(boxes);
}

int UpdateTriangleListJob::RowsPolygonisedLastRun() const {
  return data_->rowsRun;
}

void UpdateTriangleListJob::MarkRows(glm::ivec3 lo, glm::ivec3 hi) {
  Data& d = *data_;
  const int ci = d.grid.nX - 2, cj = d.grid.nY - 2;  // the last cube's coordinates
  const int i0 = std::max(lo.x, 0), i1 = std::min(hi.x, ci);
  const int j0 = std::max(lo.y, 0), j1 = std::min(hi.y, cj);
  for (int i = i0; i <= i1; ++i) {
    for (int j = j0; j <= j1; ++j) {
      const size_t chunk = static_cast<size_t>((i * (d.grid.nY - 1) + j) / d.rowsPerChunk);
      if (d.chunkDirty[chunk]) continue;
      d.chunkDirty[chunk] = 1;
      d.dirtyChunks.push_back(static_cast<int32_t>(chunk));
    }
  }
}

bool UpdateTriangleListJob::PrepareColours() {
  Data& d = *data_;
  // Buckets on the samples' own grid when they are evenly spaced; otherwise one cell that
  // holds every impact.
  const bool oneCell = !d.evenlySpaced;
  const bool sameGrid = d.colourGrid.nX == d.grid.nX && d.colourGrid.nY == d.grid.nY &&
                        d.colourGrid.nZ == d.grid.nZ && oneCell == d.colourOneCell &&
                        (oneCell || (d.colourOrigin == d.origin && d.colourSpacing == d.spacing));
  bool extends = sameGrid && d.impacts.size() >= d.colouredImpacts;
  // The impacts already bucketed must be the same ones.
  for (size_t k = 0; extends && k < d.colouredImpacts; ++k)
    extends = SameImpact(d.bucketed[k], d.impacts[k]);
  if (!extends) {
    d.colourGrid = d.grid;
    d.colourOrigin = d.origin;
    d.colourSpacing = d.spacing;
    d.colourOneCell = oneCell;
    const int wide = std::max({d.grid.nX, d.grid.nY, d.grid.nZ, 1});
    d.colourBuckets.Reset(d.grid, d.origin, oneCell ? 0.0f : d.spacing,
                          oneCell ? wide : kColourCellSamples);
    d.colourImpacts.clear();
    d.bucketed.clear();
    d.colouredImpacts = 0;
    d.timesInOrder = true;
    d.latestTime = 0;
  }
  const bool grew = extends;
  for (size_t k = d.colouredImpacts; k < d.impacts.size(); ++k) {
    const Impact& impact = d.impacts[k];
    const Vector3 centre = impact.impactPosition + d.half;
    const float reach = 1.5f * impact.impactPower;
    const double r = reach;
    // Rounded up into single precision, so the bound stays on the safe side.
    float bound = static_cast<float>(r * r * (1.0 + 2e-6));
    if (static_cast<double>(bound) < r * r * (1.0 + 1e-6)) bound = std::nextafter(bound, INFINITY);
    d.colourImpacts.push_back(Data::ColourEntry{centre, reach, bound, impact.timeOfImpact});
    d.bucketed.push_back(impact);
    // A time of 0 or less (or NaN) never replaces the starting 0: such impacts need no visit.
    if (!(impact.timeOfImpact > 0)) continue;
    if (impact.timeOfImpact < d.latestTime) d.timesInOrder = false;
    d.latestTime = std::max(d.latestTime, impact.timeOfImpact);
    // Widened by one sample toward the lower side: the cell of a cube's corner 0 then serves
    // every vertex on the cube's edges.
    d.colourBuckets.Add(static_cast<int32_t>(k), centre, reach, 1, [](int) {});
    if (grew && !d.colourOneCell) {
      // The cubes whose vertices this impact's colour may reach, as the buckets place it.
      glm::ivec3 lo, hi;
      for (int a = 0; a < 3; ++a) {
        const double c = centre[a] - d.origin[a];
        const double pad = 1e-4 * (reach + std::abs(c) + 1.0);
        lo[a] = std::isfinite(c) && std::isfinite(reach)
                    ? static_cast<int>(std::max(std::ceil((c - reach - pad) / d.spacing), -1.0)) - 1
                    : -1;
        hi[a] = std::isfinite(c) && std::isfinite(reach)
                    ? static_cast<int>(std::min(std::floor((c + reach + pad) / d.spacing), 1e9))
                    : 1 << 30;
      }
      MarkRows(lo, hi);
    } else if (grew) {
      MarkRows(glm::ivec3(0), glm::ivec3(1 << 30));
    }
  }
  d.colouredImpacts = d.impacts.size();
  return grew;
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

std::span<const int32_t> UpdateTriangleListJob::ColourCandidates(const Data& d, int x, int y,
                                                                 int z) {
  if (d.colourBuckets.CellCount() == 0) return {};
  if (d.colourOneCell) return d.colourBuckets.Impacts(0);
  x = std::clamp(x, 0, d.grid.nX - 1);
  y = std::clamp(y, 0, d.grid.nY - 1);
  z = std::clamp(z, 0, d.grid.nZ - 1);
  return d.colourBuckets.Impacts(d.colourBuckets.CellOf(x, y, z));
}

ColoredVertex UpdateTriangleListJob::SetVertex(Vector3 position, bool impacted) const {
  const Data& d = *data_;
  glm::ivec3 s(0);
  if (!d.colourOneCell) {
    const Vector3 f = (position + d.half - d.origin) / d.spacing;
    for (int a = 0; a < 3; ++a)
      s[a] = std::isfinite(f[a]) ? static_cast<int>(std::clamp(std::floor(f[a]), -1.0f, 1e9f)) : 0;
  }
  return VertexAt(d, position, impacted, ColourCandidates(d, s.x, s.y, s.z));
}

void UpdateTriangleListJob::Execute(int cube, std::vector<ColoredTriangle>& out) const {
  PolygoniseCube(*data_, cube, out);
}

ColoredVertex UpdateTriangleListJob::VertexAt(const Data& d, Vector3 position, bool impacted,
                                              std::span<const int32_t> candidates) {
  ColoredVertex vertex;
  vertex.Position = position;
  vertex.Impacted = impacted;
  if (!impacted) {
    vertex.Color = Color{0, 1, 0, 1};
    return vertex;
  }
  // The latest time in reach; only impacts with a time above 0 are listed.
  float latest = 0;
  const Vector3 p = position + d.half;
  const auto inReach = [&](const Data::ColourEntry& e) {
    const float dx = p.x - e.centre.x, dy = p.y - e.centre.y, dz = p.z - e.centre.z;
    const float squared = dx * dx + dy * dy + dz * dz;
    // Same test as WithinReach: the square root decides unless the point is certainly out.
    return squared <= e.rejectAbove && std::sqrt(squared) <= e.reach;
  };
  if (d.timesInOrder) {
    // Listed in the order made, times never falling: the last one in reach is the latest.
    for (size_t n = candidates.size(); n-- > 0;) {
      const Data::ColourEntry& e = d.colourImpacts[static_cast<size_t>(candidates[n])];
      if (inReach(e)) {
        latest = e.time;
        break;
      }
    }
  } else {
    for (const int32_t k : candidates) {
      const Data::ColourEntry& e = d.colourImpacts[static_cast<size_t>(k)];
      if (e.time > latest && inReach(e)) latest = e.time;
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
  uint32_t keys[12];
  EmitCube(d, cubeIndex, c, corner, 0, vertices, keys, out, nullptr);
}

void UpdateTriangleListJob::PolygoniseRow(const Data& d, int row, RowEdges& edges, Chunk& out) {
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
  // Vertices computed once serve every cube that shares their edge. The upper face of one
  // cube is the lower face of the next (edges 4 to 7 become 0 to 3). The previous row of the
  // same i, when this chunk did it, had edges 11 and 10 on the z-lines that are this row's
  // edges 8 and 9.
  const bool shareRow = edges.row == row - 1 && j > 0;
  const size_t cubes = static_cast<size_t>(g.nZ - 1);
  edges.next8.resize(cubes);
  edges.next9.resize(cubes);
  edges.nextKey8.resize(cubes);
  edges.nextKey9.resize(cubes);
  ColoredVertex vertices[12];
  uint32_t keys[12];
  bool carried = false;
  int lower = layer(0);
  std::vector<uint32_t>* outKeys = d.keyed ? &out.keys : nullptr;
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
      for (int e = 0; e < 4; ++e) {
        vertices[e] = vertices[e + 4];
        keys[e] = keys[e + 4];
      }
      known |= 0x0F;
    }
    if (shareRow) {
      vertices[8] = edges.edge8[static_cast<size_t>(k)];
      vertices[9] = edges.edge9[static_cast<size_t>(k)];
      keys[8] = edges.key8[static_cast<size_t>(k)];
      keys[9] = edges.key9[static_cast<size_t>(k)];
      known |= 1 << 8 | 1 << 9;
    }
    const int corner[8] = {base[0] + k,     base[1] + k,     base[2] + k,     base[3] + k,
                           base[0] + k + 1, base[1] + k + 1, base[2] + k + 1, base[3] + k + 1};
    const uint32_t first = static_cast<uint32_t>(out.triangles.size());
    const int made = EmitCube(d, cubeIndex, glm::ivec3(i, j, k), corner, known, vertices, keys,
                              out.triangles, outKeys);
    if (made > 0) out.runs.push_back(TriangleGrid::Run{k, first, static_cast<uint32_t>(made)});
    edges.next8[static_cast<size_t>(k)] = vertices[11];
    edges.next9[static_cast<size_t>(k)] = vertices[10];
    edges.nextKey8[static_cast<size_t>(k)] = keys[11];
    edges.nextKey9[static_cast<size_t>(k)] = keys[10];
    carried = true;
  }
  std::swap(edges.edge8, edges.next8);
  std::swap(edges.edge9, edges.next9);
  std::swap(edges.key8, edges.nextKey8);
  std::swap(edges.key9, edges.nextKey9);
  edges.row = row;
}

int UpdateTriangleListJob::EmitCube(const Data& d, int cubeIndex, glm::ivec3 cube,
                                    const int corner[8], int knownEdges, ColoredVertex vertices[12],
                                    uint32_t keys[12], std::vector<ColoredTriangle>& out,
                                    std::vector<uint32_t>* outKeys) {
  const int cutEdges = edgeTable[static_cast<size_t>(cubeIndex)];
  if (cutEdges == 0) return 0;
  // Looked up once for the whole cube, at its corner 0 (see the widening of the buckets).
  const std::span<const int32_t> candidates = ColourCandidates(d, cube.x, cube.y, cube.z);
  for (int l = 0; l < 4; ++l) {
    for (const int e : {l, l + 4, l + 8}) {
      if (!(cutEdges & (1 << e)) || (knownEdges & (1 << e))) continue;
      // From the end of the smaller grid coordinate, whichever cube asks.
      const int lo = corner[kEdgeCornersLowHigh[e][0]];
      const int hi = corner[kEdgeCornersLowHigh[e][1]];
      const flagNode a = Corner(d, lo);
      const flagNode b = Corner(d, hi);
      const Vector3 point =
          interpolateVertices(d.thresholdValue, a.position, b.position, a.fieldValue, b.fieldValue);
      // One colour per cut edge: a vertex shared by several triangles of the cube is the same.
      vertices[e] = VertexAt(d, point, a.impacted || b.impacted, candidates);
      // The sample's own key when the point is one of the ends, else the edge's.
      if (std::isnan(point.x) || std::isnan(point.y) || std::isnan(point.z)) {
        keys[e] = kNoKey;
      } else if (point == a.position) {
        keys[e] = 4 * static_cast<uint32_t>(lo);
      } else if (point == b.position) {
        keys[e] = 4 * static_cast<uint32_t>(hi);
      } else {
        keys[e] = 4 * static_cast<uint32_t>(lo) + 1 + static_cast<uint32_t>(kEdgeAxis[e]);
      }
    }
  }
  const int* row = &triTableOneDim[static_cast<size_t>(16 * cubeIndex)];
  int made = 0;
  for (int t = 0; row[t] != -1; t += 3) {
    out.push_back(ColoredTriangle{vertices[row[t]], vertices[row[t + 1]], vertices[row[t + 2]]});
    if (outKeys != nullptr)
      outKeys->insert(outKeys->end(), {keys[row[t]], keys[row[t + 1]], keys[row[t + 2]]});
    ++made;
  }
  return made;
}

void UpdateTriangleListJob::Schedule() {
  VALDREK_ASSERT(!handle_.IsScheduled() && "triangle job scheduled twice");
  Data* d = data_.get();
  if (d->everyChunk) {
    d->dirtyChunks.resize(d->chunks.size());
    for (size_t c = 0; c < d->chunks.size(); ++c) d->dirtyChunks[c] = static_cast<int32_t>(c);
    d->everyChunk = false;
  }
  std::sort(d->dirtyChunks.begin(), d->dirtyChunks.end());
  for (const int32_t c : d->dirtyChunks) {
    Chunk& chunk = d->chunks[static_cast<size_t>(c)].chunk;
    chunk.triangles.clear();
    chunk.keys.clear();
    chunk.runs.clear();
  }
  d->joined = false;
  d->hasLastRun = true;
  d->lastField = d->field.data();
  d->lastFieldSize = d->field.size();
  d->lastThreshold = d->thresholdValue;
  d->lastKeyed = d->keyed;
  d->lastEvenlySpaced = d->evenlySpaced;
  const int rows = d->grid.CubeCount() > 0 ? (d->grid.nX - 1) * (d->grid.nY - 1) : 0;
  d->rowsRun = 0;
  for (const int32_t c : d->dirtyChunks)
    d->rowsRun += std::min(rows, (c + 1) * d->rowsPerChunk) - c * d->rowsPerChunk;
  handle_ = ScheduleParallelFor(
      static_cast<int64_t>(d->dirtyChunks.size()), 1, [d, rows](int64_t begin, int64_t end) {
        for (int64_t n = begin; n < end; ++n) {
          const int chunk = d->dirtyChunks[static_cast<size_t>(n)];
          Chunk& out = d->chunks[static_cast<size_t>(chunk)].chunk;
          const int first = chunk * d->rowsPerChunk;
          const int last = std::min(rows, first + d->rowsPerChunk);
          RowEdges edges;
          for (int row = first; row < last; ++row) {
            const size_t runs = out.runs.size();
            PolygoniseRow(*d, row, edges, out);
            d->rowRuns[static_cast<size_t>(row)] = static_cast<uint32_t>(out.runs.size() - runs);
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

void UpdateTriangleListJob::Join() {
  Data& d = *data_;
  const size_t chunks = d.chunks.size();
  d.chunkOffsets.resize(chunks + 1);
  d.chunkOffsets[0] = 0;
  std::vector<size_t> runOffsets(chunks + 1, 0);
  for (size_t c = 0; c < chunks; ++c) {
    d.chunkOffsets[c + 1] = d.chunkOffsets[c] + d.chunks[c].chunk.triangles.size();
    runOffsets[c + 1] = runOffsets[c] + d.chunks[c].chunk.runs.size();
  }
  d.triangles.resize(d.chunkOffsets.back());
  d.keys.resize(d.keyed ? 3 * d.triangles.size() : 0);
  std::vector<TriangleGrid::Run> runs(d.evenlySpaced ? runOffsets.back() : 0);
  ParallelFor(static_cast<int64_t>(chunks), 1, [&](int64_t begin, int64_t end) {
    for (int64_t ci = begin; ci < end; ++ci) {
      const size_t c = static_cast<size_t>(ci);
      const Chunk& chunk = d.chunks[c].chunk;
      const size_t offset = d.chunkOffsets[c];
      std::copy(chunk.triangles.begin(), chunk.triangles.end(),
                d.triangles.begin() + static_cast<std::ptrdiff_t>(offset));
      if (d.keyed) {
        std::copy(chunk.keys.begin(), chunk.keys.end(),
                  d.keys.begin() + static_cast<std::ptrdiff_t>(3 * offset));
      }
      if (d.evenlySpaced) {
        for (size_t r = 0; r < chunk.runs.size(); ++r) {
          TriangleGrid::Run run = chunk.runs[r];
          run.first += static_cast<uint32_t>(offset);
          runs[runOffsets[c] + r] = run;
        }
      }
    }
  });
  d.triangleGrid.reset();
  if (d.evenlySpaced) {
    std::vector<uint32_t> rowStart(d.rowRuns.size() + 1, 0);
    for (size_t r = 0; r < d.rowRuns.size(); ++r) rowStart[r + 1] = rowStart[r] + d.rowRuns[r];
    d.triangleGrid = std::make_shared<TriangleGrid>(
        d.origin - d.half, d.spacing, glm::ivec3(d.grid.nX - 1, d.grid.nY - 1, d.grid.nZ - 1));
    d.triangleGrid->SetRuns(std::move(runs), std::move(rowStart));
  }
  d.joined = true;
}

const std::vector<ColoredTriangle>& UpdateTriangleListJob::Triangles() {
  Complete();
  if (!data_->joined) Join();
  return data_->triangles;
}

const std::vector<uint32_t>& UpdateTriangleListJob::cornerKeys() {
  Triangles();
  return data_->keys;
}

CornerKeys UpdateTriangleListJob::cornerKeyLayout() {
  Triangles();
  const Data& d = *data_;
  return CornerKeys{d.keys, static_cast<uint32_t>(d.grid.nY * d.grid.nZ)};
}

std::shared_ptr<const TriangleGrid> UpdateTriangleListJob::triangleGrid() {
  Triangles();
  return data_->triangleGrid;
}

const std::vector<ColoredTriangle>& UpdateTriangleListJob::Run() {
  Schedule();
  return Triangles();
}

}  // namespace valdrek
