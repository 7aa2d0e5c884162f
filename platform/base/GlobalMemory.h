#pragma once
// Movable global memory blocks: a handle that outlives the pointers it hands out, a lock
// count, and the block's size. Device modes and device names travel in such blocks.
#include "platform/base/Types.h"

struct HGLOBAL__;
typedef HGLOBAL__* HGLOBAL;

#define GMEM_FIXED      0x0000
#define GMEM_MOVEABLE   0x0002
#define GMEM_ZEROINIT   0x0040
#define GHND            (GMEM_MOVEABLE | GMEM_ZEROINIT)
#define GPTR            (GMEM_FIXED | GMEM_ZEROINIT)
#define GMEM_LOCKCOUNT  0x00FF

// Null when the memory cannot be had. The bytes are zero with GMEM_ZEROINIT (and, in this
// layer, always: a block never shows what an earlier owner left).
HGLOBAL GlobalAlloc(UINT uFlags, size_t dwBytes);
// The block's bytes; null for a handle that is not a live block. Each lock adds one to the count.
LPVOID GlobalLock(HGLOBAL hMem);
// TRUE while the block stays locked after this unlock.
BOOL GlobalUnlock(HGLOBAL hMem);
// Null on success; the handle itself when it is not a live block.
HGLOBAL GlobalFree(HGLOBAL hMem);
// The size asked for; 0 for a handle that is not a live block.
size_t GlobalSize(HGLOBAL hMem);
// The lock count in GMEM_LOCKCOUNT.
UINT GlobalFlags(HGLOBAL hMem);
