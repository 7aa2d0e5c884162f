#pragma once
// The text record of designs of versions 1 to 6: the text of one text box or track list. Every
// design file carries one as its second header array; the schema it was written under is the
// file's version.
#include "src/model/Archive.h"

class CText : public CObject
{
    DECLARE_SERIAL(CText)
public:
    // Reading first takes the schema as the design version of the archive being read.
    void Serialize(CArchive& ar) override;      // "Error 381" on failure, then rethrown

    CString m_strName;                          // the object's name, an album field's for album texts
    CString m_strType;                          // "Text"; anything else is a track list
    CString m_strText;
    int m_nValue = 0;                           // not used
};

struct CTextRow
{
    CString m_strName;
    CString m_strType;
    CString m_strText;
    int m_nValue = 0;
};
