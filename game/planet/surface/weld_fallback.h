#pragma once
// Rewelds an indexed surface by exact position, for the grids whose cut points may coincide
// (positions not strictly increasing along an axis) or are not numbers; and unwelds one, for
// the generator's setting without welding.
#include "game/planet/surface/surface_mesh.h"

namespace valdrek {

// `mesh` holds positions, colours, summed face normals and indices as the polygoniser wrote
// them; afterwards its vertices are welded by position in triangle order, with unit normals.
void WeldByPosition(SurfaceMesh& mesh, float thresholdValue);

// Three vertices of its own for every triangle of the welded `mesh`, in triangle-table order,
// each with the triangle's unit face normal, and the texture coordinates of those vertices.
void Unweld(const SurfaceMesh& mesh, float thresholdValue, SurfaceMesh& out);

}  // namespace valdrek
