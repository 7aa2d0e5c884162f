/*
 * Follows a global memory block through its handle: allocation, size, lock count and free, then
 * what the calls answer for freed, made-up, null and zero-sized handles. GlobalFree follows the
 * Windows convention, giving null on success and handing the handle back on failure.
 */
#include "platform/base/GlobalMemory.h"
#include <gtest/gtest.h>
#include <cstring>

TEST(GlobalMemory, BlocksAreZeroedSizedAndCountTheirLocks)
{
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, 37);      // zeroed even without GMEM_ZEROINIT
    ASSERT_NE(nullptr, h);
    EXPECT_EQ(37u, GlobalSize(h));
    BYTE* p = (BYTE*)GlobalLock(h);
    ASSERT_NE(nullptr, p);
    for (int i = 0; i < 37; ++i) EXPECT_EQ(0, p[i]);
    std::memset(p, 0xAB, 37);
    EXPECT_EQ(p, GlobalLock(h));                       // the same bytes every time
    EXPECT_EQ(2u, GlobalFlags(h) & GMEM_LOCKCOUNT);
    EXPECT_TRUE(GlobalUnlock(h));
    // Two locks were taken, so the first unlock leaves one and answers TRUE; this one reaches zero
    // and answers FALSE.
    EXPECT_FALSE(GlobalUnlock(h));
    EXPECT_FALSE(GlobalUnlock(h));                     // never below zero
    EXPECT_EQ(0u, GlobalFlags(h));
    EXPECT_EQ(nullptr, GlobalFree(h));
}

TEST(GlobalMemory, AFreedOrForeignHandleIsRefused)
{
    HGLOBAL h = GlobalAlloc(GHND, 8);
    ASSERT_EQ(nullptr, GlobalFree(h));
    EXPECT_EQ(nullptr, GlobalLock(h));
    EXPECT_EQ(0u, GlobalSize(h));
    EXPECT_EQ(h, GlobalFree(h));                       // a second free changes nothing
    HGLOBAL foreign = (HGLOBAL)(uintptr_t)0x1000;
    EXPECT_EQ(nullptr, GlobalLock(foreign));
    EXPECT_EQ(nullptr, GlobalFree(nullptr));
    HGLOBAL empty = GlobalAlloc(GHND, 0);
    ASSERT_NE(nullptr, empty);
    EXPECT_EQ(0u, GlobalSize(empty));
    EXPECT_NE(nullptr, GlobalLock(empty));
    GlobalUnlock(empty);
    GlobalFree(empty);
}
