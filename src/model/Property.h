#pragma once
// One row of the property list that designs of versions 1 to 6 describe their parts and items
// with. Files written today carry one empty row as the first header array.
#include "src/model/Archive.h"

class CProperty : public CObject
{
    DECLARE_SERIAL(CProperty)
public:
    void Serialize(CArchive& ar) override;      // "Error 340" on failure, then rethrown

    CString m_strOwner;                         // the object the row belongs to
    CString m_strName;                          // "Item Type", "Left", "Angle", ...
    CString m_strValue;                         // inches, "r,g,b" or an option word
    int m_nFlag = 0;
    CString m_strExtra;                         // not used
    CString m_strChoices;                       // "a|b|"; a picture's first row: "Background" or its number
    int m_nRowsAfter = 0;                       // rows of the same object after this one
};

// The plain copy of a row that the upgrade works on.
struct CPropertyRow
{
    CString m_strOwner;
    CString m_strName;
    CString m_strValue;
    BYTE m_bFlag = 0;                           // 1 when the record's flag is not 0
    CString m_strExtra;
    CString m_strChoices;
    int m_nRowsAfter = 0;
};
