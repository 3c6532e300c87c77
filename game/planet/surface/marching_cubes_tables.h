#pragma once
// The classic public-domain marching-cubes tables.
//
// Corners of the cube at (i, j, k): 0 (i,j,k), 1 (i+1,j,k), 2 (i+1,j+1,k), 3 (i,j+1,k), and
// 4 to 7 the same at k+1. Edges run from their first corner to their second: 0: 0-1, 1: 1-2,
// 2: 2-3, 3: 3-0, 4: 4-5, 5: 5-6, 6: 6-7, 7: 7-4, 8: 0-4, 9: 1-5, 10: 2-6, 11: 3-7.
#include <array>

namespace valdrek {

// edgeTable[c] has bit e set when edge e joins a corner whose bit is set in c to one whose
// bit is clear.
extern const std::array<int, 256> edgeTable;

// The 256 x 16 triangle table flattened row by row: row c is entries 16c to 16c+15, triples
// of edge numbers padded with -1. 820 triangles, at most five per row.
extern const std::array<int, 4096> triTableOneDim;

// Corner pair of each edge, first corner first.
inline constexpr int kEdgeCorners[12][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}, {5, 6},
                                            {6, 7}, {7, 4}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};

// The same pairs with the corner of the smaller grid coordinate first. Edges 2, 3, 6 and 7
// run toward the smaller coordinate in the table's order; interpolated in this order instead,
// every cube that shares a grid edge computes its cut point from the same end, bit for bit.
inline constexpr int kEdgeCornersLowHigh[12][2] = {{0, 1}, {1, 2}, {3, 2}, {0, 3}, {4, 5}, {5, 6},
                                                   {7, 6}, {4, 7}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
// Axis of each edge (0 x, 1 y, 2 z).
inline constexpr int kEdgeAxis[12] = {0, 1, 0, 1, 0, 1, 0, 1, 2, 2, 2, 2};

// Grid offset (x, y, z) of each corner from the cube's own coordinates.
inline constexpr int kCornerOffsets[8][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0},
                                             {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};

}  // namespace valdrek
