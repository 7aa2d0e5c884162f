#pragma once
// The album information of a design (artist, title, track list, year, time and genre of disc 1
// and disc 2) with the view state a design file keeps beside it.
#include "platform/base/Collections.h"
#include "src/model/Archive.h"

class CAlbumInfo : public CObject
{
    DECLARE_SERIAL(CAlbumInfo)
public:
    // Writes the current form; reads the form of the archive's design version.
    void Serialize(CArchive& ar) override;

    // A name as the field table knows it: everything from its first "(" on is cut off, so
    // "Artist(2)" reaches the field of "Artist".
    static CString FieldName(const CString& strName);
    // The field a name selects ("Artist", "Title - Disc 2", ...), or null for any other name.
    CString* FindField(const CString& strName);
    const CString* FindField(const CString& strName) const;

    int m_nZoom = 0;                        // old designs only, in tenths
    CString m_strPart;                      // the part shown when the design was saved
    CString m_strPage;                      // its sheet, "1", "2" or "3"
    CString m_strDiscLayout;                // "Single" or "Double"
    CString m_strCaseKind;                  // "Jewel" or "DVD"
    BYTE m_abOldReserved[8] = {};           // old designs; not used
    int m_nOldImageCount = 0;               // old designs: embedded pictures that follow
    int m_nOldImageCounter = 0;             // old designs; not used

    CString m_strArtist, m_strTitle, m_strTrackList, m_strYear, m_strTime, m_strGenre;
    CString m_strArtist2, m_strTitle2, m_strTrackList2, m_strYear2, m_strTime2, m_strGenre2;
};
