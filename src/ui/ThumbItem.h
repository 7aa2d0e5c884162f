#pragma once
// One picture of the image browser's list, and the list itself, which the folder-scan worker
// appends to while the user-interface thread and the thumbnail worker read it.
#include "platform/base/String.h"
#include "platform/gdi/Bitmap.h"
#include <mutex>
#include <vector>

struct CThumbItem
{
    CThumbItem() = default;
    ~CThumbItem()
    {
        delete m_pBitmap;
        delete m_pCellBitmap;
    }
    CThumbItem(const CThumbItem&) = delete;
    CThumbItem& operator=(const CThumbItem&) = delete;

    CString m_strName;                  // file name; "[No Background]" for the special last item
    CString m_strPath;                  // full path; "-2" marks the special item
    int m_nFileSize = 0;                // the low 32 bits of the size
    CBitmap* m_pBitmap = nullptr;       // the thumbnail, owned
    CBitmap* m_pCellBitmap = nullptr;   // the cell's composed picture, owned
    int m_nWidth = 0;                   // the picture's own size, 0 until decoded
    int m_nHeight = 0;
    BYTE m_nState = 0;                  // 0 listed, 1 placeholder drawn, 2 ready, 3 drawn
    int m_nThumbWidth = 0;
    int m_nThumbHeight = 0;
};

// The records are on the heap and never move, so a reader keeps a record it got while the
// list grows; the list operations themselves take the lock.
class CThumbList
{
public:
    INT_PTR Add(CThumbItem* pItem)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_items.push_back(pItem);
        return (INT_PTR)m_items.size() - 1;
    }
    INT_PTR GetSize() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return (INT_PTR)m_items.size();
    }
    // Null for an index outside the list.
    CThumbItem* GetAt(INT_PTR nIndex) const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return nIndex >= 0 && nIndex < (INT_PTR)m_items.size() ? m_items[(size_t)nIndex] : nullptr;
    }
    // Frees every record and empties the list; only while no worker uses it.
    void FreeAll()
    {
        std::vector<CThumbItem*> items;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            items.swap(m_items);
        }
        for (CThumbItem* p : items) delete p;
    }
    ~CThumbList() { FreeAll(); }

private:
    mutable std::mutex m_mutex;
    std::vector<CThumbItem*> m_items;
};
