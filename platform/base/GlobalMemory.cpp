/*
 * Hands out handles to zeroed memory blocks and keeps a set of the live ones, so that a handle not
 * in it is refused without being read. One mutex guards the set and the lock counts.
 */
#include "platform/base/GlobalMemory.h"
#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <unordered_set>

struct HGLOBAL__
{
    std::unique_ptr<BYTE[]> data;
    size_t nSize;
    UINT nLocks;
};

namespace {
std::mutex g_mutex;
std::unordered_set<HGLOBAL> g_blocks;

// The caller must hold g_mutex, and keep it while using the result.
HGLOBAL Live(HGLOBAL h) { return h && g_blocks.count(h) ? h : nullptr; }
}

HGLOBAL GlobalAlloc(UINT, size_t dwBytes)
{
    HGLOBAL h = new (std::nothrow) HGLOBAL__{nullptr, dwBytes, 0};
    if (!h) return nullptr;
    // A block of size 0 still gets one byte, so GlobalLock has a real address to return, while
    // GlobalSize reports 0.
    h->data.reset(new (std::nothrow) BYTE[dwBytes ? dwBytes : 1]);
    if (!h->data) {
        delete h;
        return nullptr;
    }
    std::memset(h->data.get(), 0, dwBytes ? dwBytes : 1);
    std::lock_guard<std::mutex> lock(g_mutex);
    g_blocks.insert(h);
    return h;
}

LPVOID GlobalLock(HGLOBAL hMem)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    HGLOBAL h = Live(hMem);
    if (!h) return nullptr;
    // The count stops at 255 instead of running on; later unlocks count down from there.
    if ((h->nLocks & GMEM_LOCKCOUNT) != GMEM_LOCKCOUNT) ++h->nLocks;
    return h->data.get();
}

BOOL GlobalUnlock(HGLOBAL hMem)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    HGLOBAL h = Live(hMem);
    if (!h || h->nLocks == 0) return FALSE;
    return --h->nLocks != 0;
}

HGLOBAL GlobalFree(HGLOBAL hMem)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    HGLOBAL h = Live(hMem);
    if (!h) return hMem;
    // A locked block is freed too, and pointers from GlobalLock end with it.
    g_blocks.erase(h);
    delete h;
    return nullptr;
}

size_t GlobalSize(HGLOBAL hMem)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    HGLOBAL h = Live(hMem);
    return h ? h->nSize : 0;
}

UINT GlobalFlags(HGLOBAL hMem)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    HGLOBAL h = Live(hMem);
    return h ? (h->nLocks & GMEM_LOCKCOUNT) : 0;
}
