/*
 * Builds and parses the two memory blocks that describe a printer. One pair of functions handles
 * the three texts behind a DEVNAMES header, the other the option list behind a DEVMODE. The option
 * functions take dmSize and dmDriverExtra as they stand, so a block from elsewhere has to pass
 * IsValidDevMode first.
 */
#include "platform/print/DevMode.h"
#include "platform/print/Printers.h"
#include <cstring>

BOOL IsValidDevMode(const DEVMODE* p, size_t nBlockSize)
{
    if (!p || nBlockSize < sizeof(DEVMODE)) return FALSE;
    if (p->dmSize != sizeof(DEVMODE) || p->dmSpecVersion != DM_SPECVERSION ||
        p->dmDriverVersion != DM_DRIVERVERSION_CUPS)
        return FALSE;
    return (size_t)p->dmSize + p->dmDriverExtra <= nBlockSize;
}

BOOL ReadDevNames(HGLOBAL hDevNames, CString* pDriver, CString* pDevice, CString* pOutput)
{
    CString* outs[3] = {pDriver, pDevice, pOutput};
    for (CString* p : outs)
        if (p) p->Empty();
    size_t nSize = GlobalSize(hDevNames);
    const BYTE* pBlock = (const BYTE*)GlobalLock(hDevNames);
    if (!pBlock) return FALSE;
    BOOL bOk = nSize >= sizeof(DEVNAMES);
    // The texts are gathered here and handed over only when all three are good, so a bad third one
    // cannot leave the first two filled.
    CString texts[3];
    if (bOk) {
        DEVNAMES dn;
        std::memcpy(&dn, pBlock, sizeof dn);
        const WORD offsets[3] = {dn.wDriverOffset, dn.wDeviceOffset, dn.wOutputOffset};
        for (int i = 0; i < 3 && bOk; ++i) {
            size_t nOff = offsets[i];
            // The search stops at the block's end, so a text without a zero byte fails. An offset
            // below the header's size would point into the offsets themselves.
            const void* pEnd = nOff < nSize ? std::memchr(pBlock + nOff, 0, nSize - nOff) : nullptr;
            if (nOff < sizeof(DEVNAMES) || !pEnd) bOk = FALSE;
            else texts[i] = CString((const char*)pBlock + nOff);
        }
    }
    GlobalUnlock(hDevNames);
    if (!bOk) return FALSE;
    for (int i = 0; i < 3; ++i)
        if (outs[i]) *outs[i] = texts[i];
    return TRUE;
}

HGLOBAL MakeDevNames(const char* pszDriver, const char* pszDevice, const char* pszOutput, WORD wDefault)
{
    size_t nDriver = std::strlen(pszDriver), nDevice = std::strlen(pszDevice),
           nOutput = std::strlen(pszOutput);
    // The 11 is the 8-byte header and three ending zeros. Texts of 4, 6 and 0 bytes give a total
    // of 21 and offsets 8, 13 and 20.
    size_t nTotal = nDriver + nDevice + nOutput + 11;
    if (nTotal > 0xFFFF) return nullptr;
    HGLOBAL h = GlobalAlloc(GHND, nTotal);
    BYTE* p = (BYTE*)GlobalLock(h);
    if (!p) {
        GlobalFree(h);
        return nullptr;
    }
    DEVNAMES dn;
    dn.wDriverOffset = 8;
    dn.wDeviceOffset = (WORD)(8 + nDriver + 1);
    dn.wOutputOffset = (WORD)(8 + nDriver + 1 + nDevice + 1);
    dn.wDefault = wDefault;
    std::memcpy(p, &dn, sizeof dn);
    std::memcpy(p + dn.wDriverOffset, pszDriver, nDriver + 1);
    std::memcpy(p + dn.wDeviceOffset, pszDevice, nDevice + 1);
    std::memcpy(p + dn.wOutputOffset, pszOutput, nOutput + 1);
    GlobalUnlock(h);
    return h;
}

void GetDevModeOptions(const DEVMODE* pDevMode, CStringArray& arrNames, CStringArray& arrValues)
{
    arrNames.RemoveAll();
    arrValues.RemoveAll();
    if (!pDevMode || pDevMode->dmDriverVersion != DM_DRIVERVERSION_CUPS) return;
    const char* p = (const char*)pDevMode + pDevMode->dmSize;
    const char* pEnd = p + pDevMode->dmDriverExtra;
    while (p < pEnd && *p) {
        const char* pZero = (const char*)std::memchr(p, 0, (size_t)(pEnd - p));
        if (!pZero) break;                  // an unended text: nothing more is trusted
        CString item(p);
        int nEq = item.Find('=');
        // The first equals sign splits, so "a=b=c" gives a and b=c. An item without a name or a
        // sign is skipped.
        if (nEq > 0) {
            arrNames.Add(item.Left(nEq));
            arrValues.Add(item.Mid(nEq + 1));
        }
        p = pZero + 1;
    }
}

BOOL SetDevModeOptions(DEVMODE* pDevMode, const CStringArray& arrNames, const CStringArray& arrValues)
{
    std::string text;
    for (INT_PTR i = 0; i < arrNames.GetSize() && i < arrValues.GetSize(); ++i) {
        if (arrNames[i].IsEmpty() || arrNames[i].Find('=') >= 0) continue;
        text += arrNames[i].Std() + "=" + arrValues[i].Std();
        text += '\0';
    }
    text += '\0';
    // Nothing is written before the whole list is known to fit, so FALSE leaves the old options in
    // place. "Duplex=None" alone needs 11 bytes, its zero and the list's zero, 13 in all.
    if (text.size() > pDevMode->dmDriverExtra) return FALSE;
    char* p = (char*)pDevMode + pDevMode->dmSize;
    std::memset(p, 0, pDevMode->dmDriverExtra);
    std::memcpy(p, text.data(), text.size());
    return TRUE;
}
