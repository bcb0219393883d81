// Procedural meshes of the world and its effects: solid boxes, back-wall cogs, and the burst's
// jelly chunks that fly apart through blend shapes. Triangles wind counter-clockwise seen from outside.
#pragma once
#include <cstdint>
#include <memory>

#include "platform/core/math.h"
#include "platform/render/mesh.h"

// A box of the given size, centred on the origin, as seen from `viewer` (in the box's own space)
// and above or below it: the faces turned away from the viewer are left out, and the others are
// split into cells no longer than `cell` on either side, as a surface lit at its corners
// (SurfaceLook::lightAtCorners) needs corners close enough together for its light to change
// smoothly between them.
std::shared_ptr<platform::Mesh> makeFineBoxMesh(platform::Vec3 size, float cell, platform::Vec3 viewer);

// Turns triangles of a mesh that wind clockwise seen from outside (as Mesh::cube builds them).
void flipWinding(platform::Mesh& mesh);

// Reorders the triangles so those turned towards `viewer` (in the mesh's own space) come first.
// The same surface either way; drawn in this order, the hidden far side fails the depth test
// instead of being shaded and then covered.
void orderFacesTowards(platform::Mesh& mesh, platform::Vec3 viewer);

// Adds `part`, moved by `offset`, to `into`: pieces that never move apart draw as one.
void appendMesh(platform::Mesh& into, const platform::Mesh& part, platform::Vec3 offset);

// A flat cog in the xy-plane facing -z: `teeth` teeth between the two radii, `depth` thick, open
// at its back (+z), which faces the back wall.
std::shared_ptr<platform::Mesh> makeCogMesh(int teeth, float innerRadius, float outerRadius, float depth);

// A cluster of jelly chunks around the origin. Blend shape 0 (weight 100) throws every chunk
// outward by `reach` and shrinks it; blend shape 1 (weight 100) drops everything by `drop`.
std::shared_ptr<platform::Mesh> makeChunkMesh(int chunks, float reach, float drop, uint64_t seed);
