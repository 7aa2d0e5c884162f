/*
 * Checks the two memory blocks that describe a printer choice, byte by byte where the layout
 * matters. Device names go through global memory: two helpers copy such a block out or build one
 * from raw bytes, so that damaged blocks can be fed to the reader. Driver options are written
 * behind a DEVMODE and read back from there. In both cases a reader must stay inside the block it
 * is given.
 */
#include "platform/print/DevMode.h"
#include "platform/print/Printers.h"
#include <gtest/gtest.h>
#include <cstring>
#include <vector>

namespace {
std::vector<BYTE> Bytes(HGLOBAL h)
{
    const BYTE* p = (const BYTE*)GlobalLock(h);
    std::vector<BYTE> out(p, p + GlobalSize(h));
    GlobalUnlock(h);
    return out;
}

// The caller owns the handle and must free it with GlobalFree.
HGLOBAL Block(const std::vector<BYTE>& bytes)
{
    HGLOBAL h = GlobalAlloc(GHND, bytes.size());
    std::memcpy(GlobalLock(h), bytes.data(), bytes.size());
    GlobalUnlock(h);
    return h;
}
} // namespace

TEST(DevNames, LayoutIsOffsetsThenThreeEndedTexts)
{
    HGLOBAL h = MakeDevNames("winspool", "Label", "cups-pdf:/");
    // Offsets are 16-bit, low byte first: 8 for the header, 8 + 9 = 17 and 17 + 6 = 23, as each
    // text counts its zero byte.
    const std::vector<BYTE> expected = {
        8, 0, 17, 0, 23, 0, 0, 0,
        'w', 'i', 'n', 's', 'p', 'o', 'o', 'l', 0,
        'L', 'a', 'b', 'e', 'l', 0,
        'c', 'u', 'p', 's', '-', 'p', 'd', 'f', ':', '/', 0};
    EXPECT_EQ(expected, Bytes(h));
    EXPECT_EQ(8u + 5 + 10 + 11, GlobalSize(h));
    CString driver, device, port;
    ASSERT_TRUE(ReadDevNames(h, &driver, &device, &port));
    EXPECT_EQ("winspool", driver);
    EXPECT_EQ("Label", device);
    EXPECT_EQ("cups-pdf:/", port);
    GlobalFree(h);
}

TEST(DevNames, ABlockThatPointsOutsideItselfIsRefused)
{
    const std::vector<std::vector<BYTE>> bad = {
        {8, 0, 9},                                         // shorter than its header
        {8, 0, 200, 0, 9, 0, 0, 0, 'a', 0},                // device offset past the end
        {8, 0, 8, 0, 8, 0, 0, 0, 'a', 'b'},                // texts without their zero byte
        {2, 0, 8, 0, 8, 0, 0, 0, 'a', 0},                  // an offset inside the header
    };
    for (const auto& bytes : bad) {
        HGLOBAL h = Block(bytes);
        CString device("unchanged");
        EXPECT_FALSE(ReadDevNames(h, nullptr, &device, nullptr));
        // A refused block clears the output; the old text does not stay.
        EXPECT_EQ("", device);
        GlobalFree(h);
    }
    EXPECT_FALSE(ReadDevNames(nullptr, nullptr, nullptr, nullptr));
}

TEST(DevModeOptions, RoundTripAndStopAtAnUnendedText)
{
    std::vector<BYTE> block(sizeof(DEVMODE) + DEVMODE_OPTION_BYTES);
    DEVMODE* p = (DEVMODE*)block.data();
    p->dmSize = sizeof(DEVMODE);
    p->dmSpecVersion = DM_SPECVERSION;
    p->dmDriverVersion = DM_DRIVERVERSION_CUPS;
    p->dmDriverExtra = DEVMODE_OPTION_BYTES;
    EXPECT_TRUE(IsValidDevMode(p, block.size()));
    EXPECT_FALSE(IsValidDevMode(p, block.size() - 1));     // options past the block
    // Cut inside the structure itself, before its end.
    EXPECT_FALSE(IsValidDevMode(p, sizeof(DEVMODE) - 4));

    CStringArray names, values;
    names.Add("ColorModel");
    values.Add("Gray");
    names.Add("Duplex");
    values.Add("DuplexNoTumble");
    ASSERT_TRUE(SetDevModeOptions(p, names, values));
    CStringArray gotNames, gotValues;
    GetDevModeOptions(p, gotNames, gotValues);
    ASSERT_EQ(2, gotNames.GetSize());
    EXPECT_EQ("Duplex", gotNames[1]);
    EXPECT_EQ("DuplexNoTumble", gotValues[1]);

    // Option bytes with no zero byte at all: nothing is read past them.
    std::memset(block.data() + sizeof(DEVMODE), 'x', DEVMODE_OPTION_BYTES);
    GetDevModeOptions(p, gotNames, gotValues);
    // The arrays held two entries from the read before, so they are emptied and not added to.
    EXPECT_EQ(0, gotNames.GetSize());

    names.Add(CString(std::string(600, 'v')));
    values.Add("1");
    EXPECT_FALSE(SetDevModeOptions(p, names, values));     // does not fit the option bytes
}
