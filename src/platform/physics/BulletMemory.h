#pragma once
// Bullet's memory. A pooled bullet that comes back into the world needs a new broadphase record,
// body and shape from Bullet, which allocates them anew each time: here the blocks Bullet frees
// are kept by size for the next that asks, so steady play takes nothing from the heap. New
// blocks come from operator new.

namespace orbit {

// Makes Bullet allocate through the pool; once, before Bullet allocates anything (a block from
// another allocator must never reach the pool's free). Address sanitizer builds keep malloc.
void InstallBulletMemory();

}  // namespace orbit
