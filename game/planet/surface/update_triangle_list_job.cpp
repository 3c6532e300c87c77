#include "game/planet/surface/update_triangle_list_job.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/assert.h"
#include "game/planet/surface/impact_grid.h"
#include "game/planet/surface/marching_cubes_tables.h"
#include "game/planet/surface/polygonise_data.h"
#include "game/planet/surface/surface_uv.h"
#include "game/planet/surface/weld_fallback.h"

namespace valdrek {

namespace {

// Samples per side of a colour bucket cell.
constexpr int kColourCellSamples = 4;
constexpr int64_t kRowsPerChunk = 16;
// Each vertex costs two inverse trigonometric calls: small chunks spread even a 64-cubed
// grid's ten thousand vertices over the workers.
constexpr int64_t kVerticesPerChunk = 256;

bool SameBits(float a, float b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}
bool SameImpact(const Impact& a, const Impact& b) {
  return std::memcmp(&a.impactPosition, &b.impactPosition, sizeof(Vector3)) == 0 &&
         SameBits(a.impactPower, b.impactPower) && SameBits(a.timeOfImpact, b.timeOfImpact);
}

// Whether the values strictly increase, or strictly decrease, all finite.
bool StrictlyMonotone(std::span<const float> v) {
  bool up = true, down = true;
  for (size_t i = 1; i < v.size(); ++i) {
    up = up && v[i] > v[i - 1];
    down = down && v[i] < v[i - 1];
  }
  bool finite = true;
  for (const float x : v) finite = finite && std::isfinite(x);
  return finite && (up || down);
}

const ScalarField& EmptyField() {
  static const ScalarField empty;
  return empty;
}

}  // namespace

std::span<const int32_t> UpdateTriangleListJob::Data::ColourCandidates(int x, int y, int z) const {
  if (colourBuckets.CellCount() == 0) return {};
  if (colourOneCell) return colourBuckets.Impacts(0);
  x = std::clamp(x, 0, grid.nX - 1);
  y = std::clamp(y, 0, grid.nY - 1);
  z = std::clamp(z, 0, grid.nZ - 1);
  return colourBuckets.Impacts(colourBuckets.CellOf(x, y, z));
}

Color UpdateTriangleListJob::Data::ColourAt(Vector3 position, bool impacted,
                                            std::span<const int32_t> candidates) const {
  if (!impacted) return Color{0, 1, 0, 1};
  // The latest time in reach; only impacts with a time above 0 are listed.
  float latest = 0;
  const Vector3 p = position + half;
  const auto inReach = [&](const ColourEntry& e) {
    const float dx = p.x - e.centre.x, dy = p.y - e.centre.y, dz = p.z - e.centre.z;
    // The same answer as WithinReach's square root.
    return dx * dx + dy * dy + dz * dz <= e.squaredReach;
  };
  if (timesInOrder) {
    // Listed in the order made, times never falling: the last one in reach is the latest.
    for (size_t n = candidates.size(); n-- > 0;) {
      const ColourEntry& e = colourImpacts[static_cast<size_t>(candidates[n])];
      if (inReach(e)) {
        latest = e.time;
        break;
      }
    }
  } else {
    for (const int32_t k : candidates) {
      const ColourEntry& e = colourImpacts[static_cast<size_t>(k)];
      if (e.time > latest && inReach(e)) latest = e.time;
    }
  }
  return Color{latest, 0, 0, 1};
}

UpdateTriangleListJob::UpdateTriangleListJob() : data_(std::make_unique<Data>()) {
  data_->field = &EmptyField();
}

UpdateTriangleListJob::UpdateTriangleListJob(const ScalarField& scalarField,
                                             std::span<const Impact> impacts, float thresholdValue)
    : UpdateTriangleListJob() {
  Prepare(scalarField, impacts, thresholdValue);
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

std::vector<flagNode> UpdateTriangleListJob::BuildFlagList(const ScalarField& scalarField,
                                                           float thresholdValue) {
  const Vector3 half = scalarField.grid.HalfExtent();
  std::vector<flagNode> flagList(scalarField.size());
  for (size_t i = 0; i < flagList.size(); ++i) {
    const ScalarFieldPoint sample = scalarField[i];
    flagList[i] = flagNode{sample.potential > thresholdValue, sample.position - half,
                           sample.potential, sample.impacted};
  }
  return flagList;
}

Vector3 UpdateTriangleListJob::interpolateVertices(float thresholdValue, Vector3 p0, Vector3 p1,
                                                   float f0, float f1) {
  return Interpolate(thresholdValue, p0, p1, f0, f1);
}

void UpdateTriangleListJob::Prepare(const ScalarField& scalarField, std::span<const Impact> impacts,
                                    float thresholdValue) {
  handle_.Complete();
  Data& d = *data_;
  VALDREK_ASSERT(scalarField.potentials.size() ==
                     static_cast<size_t>(scalarField.grid.SampleCount()) &&
                 scalarField.impacted.size() == scalarField.potentials.size());
  d.grid = scalarField.grid;
  if (scalarField.empty()) d.grid = SampleGrid{};
  d.half = d.grid.HalfExtent();
  d.thresholdValue = thresholdValue;
  d.field = &scalarField;
  d.impacts.assign(impacts.begin(), impacts.end());
  const int n[3] = {d.grid.nX, d.grid.nY, d.grid.nZ};
  for (int a = 0; a < 3; ++a) {
    d.axis[a].resize(static_cast<size_t>(std::max(n[a], 0)));
    for (int c = 0; c < n[a]; ++c)
      d.axis[a][static_cast<size_t>(c)] = scalarField.gridSize * static_cast<float>(c) - d.half[a];
  }
  d.distinctPositions =
      StrictlyMonotone(d.axis[0]) && StrictlyMonotone(d.axis[1]) && StrictlyMonotone(d.axis[2]);
  d.spacing = scalarField.gridSize;
  d.evenlySpaced = std::isfinite(d.spacing) && d.spacing > 0 && d.grid.CubeCount() > 0;

  const int rows = d.grid.SampleCount() > 0 ? d.grid.nX * d.grid.nY : 0;
  // The last run's counts still hold where the field is the same array, laid out the same,
  // and the hint says what changed in it.
  const bool sameLayout =
      d.hasLastRun && d.hinted && scalarField.potentials.data() == d.lastField &&
      scalarField.size() == d.lastFieldSize && SameBits(thresholdValue, d.lastThreshold) &&
      SameBits(d.spacing, d.lastSpacing) && !d.lastNotANumber &&
      d.counts.size() == static_cast<size_t>(rows);
  d.hasLastRun = false;  // until this one runs
  d.rowDirty.assign(static_cast<size_t>(rows), 0);
  d.dirtyRows.clear();
  d.rowClear.assign(static_cast<size_t>(rows), 0);
  d.clearRows.clear();
  d.everyRow = true;
  const bool coloursGrew = PrepareColours();
  if (sameLayout && coloursGrew) {
    d.everyRow = false;
    // A sample's row is read by the rows up to one before it on x and y, whose cut points
    // may snap onto samples up to one after them; the marks of those rows are made anew by
    // every row that may mark them.
    for (const SampleBox& box : d.changed) {
      MarkRows(box.lo - 2, box.hi + 1);
      const int x0 = std::max(box.lo.x - 1, 0), x1 = std::min(box.hi.x + 1, d.grid.nX - 1);
      const int y0 = std::max(box.lo.y - 1, 0), y1 = std::min(box.hi.y + 1, d.grid.nY - 1);
      for (int x = x0; x <= x1; ++x)
        for (int y = y0; y <= y1; ++y) {
          const size_t row = static_cast<size_t>(x * d.grid.nY + y);
          if (d.rowClear[row]) continue;
          d.rowClear[row] = 1;
          d.clearRows.push_back(static_cast<int32_t>(row));
        }
    }
  } else if (d.counts.size() != static_cast<size_t>(rows) || d.grid.CubeCount() == 0) {
    d.counts.assign(static_cast<size_t>(rows), RowCounts{});
  }
  // Otherwise every row is counted anew over what it held.
  d.hinted = false;
  d.changed.clear();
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
  const int x0 = std::max(lo.x, 0), x1 = std::min(hi.x, d.grid.nX - 1);
  const int y0 = std::max(lo.y, 0), y1 = std::min(hi.y, d.grid.nY - 1);
  for (int x = x0; x <= x1; ++x) {
    for (int y = y0; y <= y1; ++y) {
      const size_t row = static_cast<size_t>(x * d.grid.nY + y);
      if (d.rowDirty[row]) continue;
      d.rowDirty[row] = 1;
      d.dirtyRows.push_back(static_cast<int32_t>(row));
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
                        (oneCell || d.colourSpacing == d.spacing);
  bool extends = sameGrid && d.impacts.size() >= d.colouredImpacts;
  // The impacts already bucketed must be the same ones.
  for (size_t k = 0; extends && k < d.colouredImpacts; ++k)
    extends = SameImpact(d.bucketed[k], d.impacts[k]);
  if (!extends) {
    d.colourGrid = d.grid;
    d.colourSpacing = d.spacing;
    d.colourOneCell = oneCell;
    const int wide = std::max({d.grid.nX, d.grid.nY, d.grid.nZ, 1});
    d.colourBuckets.Reset(d.grid, Vector3(0, 0, 0), oneCell ? 0.0f : d.spacing,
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
    d.colourImpacts.push_back(
        Data::ColourEntry{centre, SquaredReachBound(reach), impact.timeOfImpact});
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
        const double c = centre[a];
        const double pad = 1e-4 * (reach + std::abs(c) + 1.0);
        lo[a] = std::isfinite(c) && std::isfinite(reach)
                    ? static_cast<int>(std::max(std::ceil((c - reach - pad) / d.spacing), -1.0)) - 1
                    : -1;
        hi[a] = std::isfinite(c) && std::isfinite(reach)
                    ? static_cast<int>(std::min(std::floor((c + reach + pad) / d.spacing), 1e9))
                    : 1 << 30;
      }
      // The vertices of those cubes belong to rows of samples up to one further on.
      MarkRows(lo, hi + 1);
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

flagNode UpdateTriangleListJob::GetFlag(int index) const {
  const Data& d = *data_;
  const ScalarFieldPoint sample = (*d.field)[static_cast<size_t>(index)];
  return flagNode{sample.potential > d.thresholdValue, sample.position - d.half, sample.potential,
                  sample.impacted};
}

std::array<flagNode, 8> UpdateTriangleListJob::GetCubeFlags(int i, int j, int k) const {
  std::array<flagNode, 8> corners;
  for (int n = 0; n < 8; ++n) {
    corners[static_cast<size_t>(n)] = GetFlag(data_->grid.GetLinearIndex(
        i + kCornerOffsets[n][0], j + kCornerOffsets[n][1], k + kCornerOffsets[n][2]));
  }
  return corners;
}

ColoredVertex UpdateTriangleListJob::SetVertex(Vector3 position, bool impacted) const {
  const Data& d = *data_;
  glm::ivec3 s(0);
  if (!d.colourOneCell) {
    const Vector3 f = (position + d.half) / d.spacing;
    for (int a = 0; a < 3; ++a)
      s[a] = std::isfinite(f[a]) ? static_cast<int>(std::clamp(std::floor(f[a]), -1.0f, 1e9f)) : 0;
  }
  ColoredVertex vertex;
  vertex.Position = position;
  vertex.Impacted = impacted;
  vertex.Color = d.ColourAt(position, impacted, d.ColourCandidates(s.x, s.y, s.z));
  return vertex;
}

namespace {

using Data = UpdateTriangleListJob::Data;

// The arrays are kept from run to run while the surface grows a little with every impact:
// a small margin instead of the vector's doubling, which would hold twice the mesh.
template <class T>
void SizeTo(std::vector<T>& v, size_t n) {
  if (n > v.capacity()) v.reserve(v.capacity() == 0 ? n : n + n / 32);
  v.resize(n);
}

// Summed in single precision in vertex order, as CalculateUVsZZZ does.
Vector3 CentroidOf(const SurfaceMesh& m) {
  Vector3 sum(0, 0, 0);
  for (const Vector3& v : m.vertices) sum += v;
  const float count = static_cast<float>(m.vertices.size());
  return Vector3(sum.x / count, sum.y / count, sum.z / count);
}

void RunPasses(Data& d) {
  SurfaceMesh& m = d.mesh;
  const SampleGrid& g = d.grid;
  const int rows = static_cast<int>(d.counts.size());
  const int cubeRows = g.CubeCount() > 0 ? (g.nX - 1) * (g.nY - 1) : 0;
  // Counting the rows asked for, after clearing the snapped marks that they make anew.
  d.notANumber.store(false, std::memory_order_relaxed);
  d.words = (g.nZ + 63) / 64;
  const size_t words = static_cast<size_t>(d.words);
  d.flags.resize(static_cast<size_t>(rows) * words);
  const bool everyRow = d.dirtyRows.size() == static_cast<size_t>(rows);
  // Counting every row, each row's flags clear its own marks before any row marks one.
  d.flagsClearSnapped = everyRow && cubeRows > 0;
  if (everyRow) {
    d.snapped.resize(static_cast<size_t>(rows) * words);
    if (!d.flagsClearSnapped) std::fill(d.snapped.begin(), d.snapped.end(), 0);
  } else {
    for (const int32_t r : d.clearRows)
      std::fill_n(d.snapped.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(r) * words),
                  words, 0);
  }
  const auto overDirty = [&d](void (*pass)(Data&, int)) {
    ParallelFor(static_cast<int64_t>(d.dirtyRows.size()), kRowsPerChunk,
                [&d, pass](int64_t begin, int64_t end) {
                  for (int64_t n = begin; n < end; ++n)
                    pass(d, d.dirtyRows[static_cast<size_t>(n)]);
                });
  };
  const int64_t blocks = (rows + kRowsPerBlock - 1) / kRowsPerBlock;
  d.blockStarts.assign(static_cast<size_t>(blocks) + 1, RowStarts{});
  d.anyMarked.store(false, std::memory_order_relaxed);
  // Counting every row by blocks sums the blocks on the way; they hold unless a cut point
  // snapped onto a sample, which some row of another block may count.
  bool blocksSummed = false;
  // Every pass over whole blocks hands each block to the worker that had it in the pass
  // before, which finds the block's rows in its cache.
  const auto overBlocks = [&d, blocks](auto&& pass) {
    ParallelFor(
        blocks, 1,
        [&d, &pass](int64_t begin, int64_t end) {
          for (int64_t b = begin; b < end; ++b) {
            const auto [from, to] = RowsOfBlock(d, static_cast<int>(b));
            pass(static_cast<int>(b), from, to);
          }
        },
        d.affinity);
  };
  if (cubeRows > 0) {
    if (everyRow) {
      overBlocks([&d](int, int from, int to) {
        for (int r = from; r < to; ++r) FlagRow(d, r);
      });
      overBlocks([&d](int b, int, int) { CountBlock(d, b); });
      blocksSummed = !d.anyMarked.load(std::memory_order_relaxed);
    } else {
      overDirty(FlagRow);
      overDirty(CountRow);
    }
  }
  // The last run's vertices serve the rows counted without change; the arrays of the run
  // before are written over (every vertex is written), so their size is kept.
  std::swap(m.vertices, d.lastVertices);
  std::swap(m.colors, d.lastColors);
  std::swap(d.starts, d.lastStarts);
  // Welded by position, the last run's vertices are numbered otherwise.
  d.keepRows = d.dirtyRows.size() < static_cast<size_t>(rows) && !d.lastWeldedByPosition &&
               d.lastStarts.size() == d.counts.size() + 1 &&
               d.lastVertices.size() == d.lastStarts.back().vertex &&
               d.lastColors.size() == d.lastVertices.size();
  d.anySnapped.store(false, std::memory_order_relaxed);
  if (!blocksSummed) {
    overBlocks([&d](int b, int, int) { SumBlock(d, b); });
  }
  NumberBlocks(d);
  const RowStarts total = d.starts.back();
  SizeTo(m.vertices, total.vertex);
  SizeTo(m.colors, total.vertex);
  SizeTo(m.normals, total.vertex);
  for (int q = 1; q < 4; ++q) SizeTo(d.normalParts[q], total.vertex);
  SizeTo(m.indices, 3 * size_t{total.triangle});
  m.triangleCount = total.triangle;
  // The last grid of triangles lends its arrays when no one else holds it.
  const bool makesGrid = d.evenlySpaced && d.distinctPositions;
  const glm::ivec3 cells(g.nX - 1, g.nY - 1, g.nZ - 1);
  std::shared_ptr<TriangleGrid> grid;
  // The job made the grid it holds, so it may change it once no one else holds it.
  if (makesGrid && m.triangleGrid && m.triangleGrid.use_count() == 1 &&
      m.triangleGrid->cells() == cells && SameBits(m.triangleGrid->cellSize(), d.spacing) &&
      m.triangleGrid->origin() == -d.half) {
    grid = std::const_pointer_cast<TriangleGrid>(m.triangleGrid);
    grid->TakeRuns(d.runs, d.gridRowStart);
  }
  m.triangleGrid.reset();
  SizeTo(d.runs, total.run);
  d.gridRowStart.resize(static_cast<size_t>(cubeRows) + 1);
  d.gridRowStart.back() = total.run;
  overBlocks([&d](int b, int from, int to) {
    NumberBlock(d, b);
    for (int row = from; row < to; ++row) {
      EmitRowVertices(d, row);
      EmitSnappedVertices(d, row);
      const RowCounts& c = d.counts[static_cast<size_t>(row)];
      const size_t first = d.starts[static_cast<size_t>(row)].vertex;
      const size_t next = first + c.Vertices();
      std::fill(d.mesh.normals.begin() + static_cast<std::ptrdiff_t>(first),
                d.mesh.normals.begin() + static_cast<std::ptrdiff_t>(next), Vector3(0, 0, 0));
      for (int q = 1; q < 4; ++q)
        std::fill(d.normalParts[q].begin() + static_cast<std::ptrdiff_t>(first),
                  d.normalParts[q].begin() + static_cast<std::ptrdiff_t>(next), Vector3(0, 0, 0));
    }
  });
  d.lastNotANumber = d.notANumber.load(std::memory_order_relaxed);
  const bool weldByPosition = !d.distinctPositions || d.notANumber.load(std::memory_order_relaxed);
  // The texture coordinates' centroid, summed on one thread in vertex order: beside the
  // triangles when the vertices stay as they are.
  Vector3 centroid(0, 0, 0);
  JobHandle centroidJob;
  if (!weldByPosition) {
    centroidJob =
        ScheduleParallelFor(1, 1, [&m, &centroid](int64_t, int64_t) { centroid = CentroidOf(m); });
  }
  // Every row of cubes sums its face normals into one of four parts per vertex, by where
  // the vertex's row lies from it: no two workers add to one sum, in one round.
  if (cubeRows > 0) {
    // By blocks of rows of samples: the row of cubes at (x, y) with each row (x, y).
    overBlocks([&d](int, int from, int to) {
      const int nX = d.grid.nX, nY = d.grid.nY;
      for (int row = from; row < to; ++row) {
        const int x = row / nY, y = row % nY;
        if (x < nX - 1 && y < nY - 1) EmitCubeRow(d, x * (nY - 1) + y);
      }
    });
  }
  centroidJob.Complete();
  const auto sumOf = [&d](size_t v) {
    return ((d.mesh.normals[v] + d.normalParts[1][v]) + d.normalParts[2][v]) + d.normalParts[3][v];
  };
  d.lastWeldedByPosition = weldByPosition;
  if (weldByPosition) {
    for (size_t v = 0; v < m.normals.size(); ++v) m.normals[v] = sumOf(v);
    WeldByPosition(m, d.thresholdValue);
  }
  if (weldByPosition) centroid = CentroidOf(m);
  // Texture coordinates from the centroid; the summed normals made unit on the way.
  SizeTo(m.uv, m.vertices.size());
  if (weldByPosition) {
    ParallelFor(static_cast<int64_t>(m.vertices.size()), kVerticesPerChunk,
                [&m, centroid](int64_t begin, int64_t end) {
                  for (size_t v = static_cast<size_t>(begin); v < static_cast<size_t>(end); ++v)
                    m.uv[v] = SurfaceUv(m.vertices[v], centroid);
                });
  } else {
    // Each block's own vertices, where its rows' normals were summed.
    overBlocks([&d, &m, &sumOf, centroid](int b, int, int) {
      const size_t from = d.blockStarts[static_cast<size_t>(b)].vertex;
      const size_t to = d.blockStarts[static_cast<size_t>(b) + 1].vertex;
      for (size_t v = from; v < to; ++v) {
        m.normals[v] = UnitOrZero(sumOf(v));
        m.uv[v] = SurfaceUv(m.vertices[v], centroid);
      }
    });
  }
  m.uses32BitIndices = m.vertices.size() > kMax16BitVertices;
  if (makesGrid) {
    if (!grid) grid = std::make_shared<TriangleGrid>(-d.half, d.spacing, cells);
    grid->SetRuns(std::move(d.runs), std::move(d.gridRowStart), total.triangle);
    m.triangleGrid = std::move(grid);
  }
}

}  // namespace

void UpdateTriangleListJob::Schedule() {
  VALDREK_ASSERT(!handle_.IsScheduled() && "triangle job scheduled twice");
  Data* d = data_.get();
  if (d->everyRow) {
    d->dirtyRows.resize(d->counts.size());
    for (size_t r = 0; r < d->counts.size(); ++r) d->dirtyRows[r] = static_cast<int32_t>(r);
    d->everyRow = false;
  }
  d->hasLastRun = true;
  d->lastField = d->field->potentials.data();
  d->lastFieldSize = d->field->size();
  d->lastThreshold = d->thresholdValue;
  d->lastSpacing = d->spacing;
  d->rowsRun = 0;
  if (d->grid.CubeCount() > 0) {
    for (const int32_t r : d->dirtyRows)
      d->rowsRun += r / d->grid.nY < d->grid.nX - 1 && r % d->grid.nY < d->grid.nY - 1;
  }
  handle_ = ScheduleParallelFor(1, 1, [d](int64_t, int64_t) {
    RunPasses(*d);
    d->dirtyRows.clear();
  });
}

void UpdateTriangleListJob::Complete() {
  handle_.Complete();
}
bool UpdateTriangleListJob::IsScheduled() const {
  return handle_.IsScheduled();
}

SurfaceMesh& UpdateTriangleListJob::Mesh() {
  Complete();
  return data_->mesh;
}

SurfaceMesh& UpdateTriangleListJob::Run() {
  Schedule();
  return Mesh();
}

size_t UpdateTriangleListJob::Bytes() const {
  const Data& d = *data_;
  size_t bytes =
      d.counts.capacity() * sizeof(RowCounts) + d.starts.capacity() * sizeof(RowStarts) +
      d.snapped.capacity() * sizeof(uint64_t) + d.flags.capacity() * sizeof(uint64_t) +
      d.lastStarts.capacity() * sizeof(RowStarts) + d.blockStarts.capacity() * sizeof(RowStarts) +
      d.gridRowStart.capacity() * sizeof(uint32_t) + d.lastVertices.capacity() * sizeof(Vector3) +
      d.lastColors.capacity() * sizeof(Color) + d.rowClear.capacity() +
      d.clearRows.capacity() * sizeof(int32_t) + d.runs.capacity() * sizeof(TriangleGrid::Run) +
      d.rowDirty.capacity() + d.dirtyRows.capacity() * sizeof(int32_t) +
      d.colourImpacts.capacity() * sizeof(Data::ColourEntry) +
      d.bucketed.capacity() * sizeof(Impact) + d.impacts.capacity() * sizeof(Impact) +
      d.colourBuckets.Bytes();
  for (const auto& a : d.axis) bytes += a.capacity() * sizeof(float);
  for (const auto& part : d.normalParts) bytes += part.capacity() * sizeof(Vector3);
  return bytes;
}

}  // namespace valdrek
