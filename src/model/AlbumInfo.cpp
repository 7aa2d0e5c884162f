/*
 * Stores the album texts of a design for up to two discs and lets them be read and set by field
 * name. FindField turns a name into a member through parallel tables, and the view's GetAlbumField
 * and SetAlbumField both go through it. Serialize writes one current layout but reads several,
 * chosen by the archive's design version. The sample texts are set through SetAlbumField too, so
 * they follow the same path as other edits.
 */
#include "src/model/AlbumInfo.h"
#include "src/model/DesignVersion.h"
#include "src/model/LabelModelView.h"
#include "src/model/RichChild.h"

IMPLEMENT_SERIAL(CAlbumInfo, CObject, VERSIONABLE_SCHEMA | DESIGN_VERSION)

namespace {

// The field names, without " - Disc 1" or " - Disc 2".
const char* const kFieldNames[] = {"Artist", "Title", "Track List", "Year", "Time", "Genre"};

// The members they select, for disc 1 and for disc 2.
CString CAlbumInfo::* const kDisc1Fields[] = {&CAlbumInfo::m_strArtist, &CAlbumInfo::m_strTitle,
    &CAlbumInfo::m_strTrackList, &CAlbumInfo::m_strYear, &CAlbumInfo::m_strTime, &CAlbumInfo::m_strGenre};
CString CAlbumInfo::* const kDisc2Fields[] = {&CAlbumInfo::m_strArtist2, &CAlbumInfo::m_strTitle2,
    &CAlbumInfo::m_strTrackList2, &CAlbumInfo::m_strYear2, &CAlbumInfo::m_strTime2, &CAlbumInfo::m_strGenre2};

} // namespace

// Cuts the name at its first bracket: "Title(2)" gives "Title". A space before the bracket stays,
// and such a name then matches no field.
CString CAlbumInfo::FieldName(const CString& strName)
{
    int n = strName.Find('(');
    return n >= 0 ? strName.Left(n) : strName;
}

// "Artist" and "Artist - Disc 1" give the same member, "Artist - Disc 2" the second disc's. The
// name table and both member tables share one index, so they must keep the same order and length.
// The pointer leads into this object and is null for an unknown name.
CString* CAlbumInfo::FindField(const CString& strName)
{
    const CString strField = FieldName(strName);
    for (int i = 0; i < 6; ++i) {
        const CString strBase = kFieldNames[i];
        if (strField == strBase || strField == strBase + " - Disc 1") return &(this->*kDisc1Fields[i]);
        if (strField == strBase + " - Disc 2") return &(this->*kDisc2Fields[i]);
    }
    return nullptr;
}

const CString* CAlbumInfo::FindField(const CString& strName) const
{
    return const_cast<CAlbumInfo*>(this)->FindField(strName);
}

void CAlbumInfo::Serialize(CArchive& ar)
{
    try {
        if (ar.IsStoring()) {
            ar << m_strPage << m_strPart << m_strDiscLayout;
            ar << m_strArtist << m_strArtist2 << m_strTitle << m_strTitle2;
            ar << m_strTrackList << m_strTrackList2 << m_strYear << m_strYear2;
            ar << m_strTime << m_strTime2 << m_strGenre << m_strGenre2;
            ar << m_strCaseKind;
            return;
        }

        // An archive without a design version, 0 or less, is read as the current one.
        const int nVersion = ar.m_nDesignVersion > 0 ? ar.m_nDesignVersion : DESIGN_VERSION;
        if (nVersion >= DESIGN_VERSION_FIRST_CURRENT) {
            // This order must match the storing branch above, since the stream does not name its
            // fields.
            ar >> m_strPage >> m_strPart >> m_strDiscLayout;
            ar >> m_strArtist >> m_strArtist2 >> m_strTitle >> m_strTitle2;
            ar >> m_strTrackList >> m_strTrackList2 >> m_strYear >> m_strYear2;
            ar >> m_strTime >> m_strTime2 >> m_strGenre >> m_strGenre2;
            // Version 300 had no case kind; the design reader supplies it.
            if (nVersion >= DESIGN_VERSION_ALBUM_CASE_KIND) ar >> m_strCaseKind;
            return;
        }
        // The old designs keep their album fields in their text records, not here.
        ar >> m_strPage >> m_nZoom >> m_strPart;
        for (BYTE& b : m_abOldReserved) ar >> b;
        ar >> m_nOldImageCount >> m_strDiscLayout;
        if (nVersion >= 5) ar >> m_nOldImageCounter;
    } catch (...) {
        // A record cut short leaves the stream misaligned: the whole read stops here.
        ShowModelError("Error 402");
        throw;
    }
}

// ---------------------------------------------------------------------------------------------
// The design view's album-field operations

CString CLabelModelView::GetAlbumField(const CString& strName)
{
    // An unknown name gives an empty text, the same answer as for a field that is empty.
    try {
        const CString* pField = GetAlbumInfo().FindField(strName);
        return pField ? *pField : CString();
    } catch (...) {
        ShowModelError("Error 677");
        return CString();
    }
}

void CLabelModelView::SetAlbumField(const CString& strName, const CString& strText, BOOL bShowInPanel)
{
    try {
        CString* pField = GetAlbumInfo().FindField(strName);
        if (!pField) return;
        *pField = strText;
        // The panel gets the name without its bracket part but with any disc suffix, so "Title -
        // Disc 2(1)" is passed on as "Title - Disc 2".
        if (bShowInPanel) ShowAlbumFieldInPanel(CAlbumInfo::FieldName(strName));
    } catch (...) {
        ShowModelError("Error 678");
    }
}

namespace {

// "1. \bTrack 1<suffix>\b 0:01\b" ... for seven tracks.
CString SampleTrackList(const char* pszSuffix)
{
    // Each track has three end marks: after its number, its title and its time. For i = 2 and " -
    // Disc 1" the title is "Track 2 - Disc 1" and the time " 0:02".
    CString str;
    for (int i = 1; i <= 7; ++i)
        str.AppendFormat("%d. %cTrack %d%s%c 0:%02d%c", i, TEXT_END_MARK, i, pszSuffix, TEXT_END_MARK, i,
                         TEXT_END_MARK);
    return str;
}

} // namespace

void CLabelModelView::SetSampleAlbumFields()
{
    try {
        const CString strEnd(TEXT_END_MARK);
        // A single disc fills only the first disc's fields; whatever the second disc's fields hold
        // stays.
        if (GetDiscLayout() == "Single") {
            for (const char* pszName : kFieldNames) {
                CString strName = pszName;
                SetAlbumField(strName, strName == "Track List" ? SampleTrackList("") : strName + strEnd, TRUE);
            }
            return;
        }
        for (const char* pszDisc : {" - Disc 1", " - Disc 2"}) {
            for (const char* pszName : kFieldNames) {
                CString strName = pszName;
                CString strText = strName == "Track List" ? SampleTrackList(pszDisc)
                                                          : strName + pszDisc + strEnd;
                // Disc 1's fields go by their plain names.
                SetAlbumField(CString(pszDisc) == " - Disc 1" ? strName : strName + pszDisc, strText, TRUE);
            }
        }
    } catch (...) {
        ShowModelError("Error 655");
    }
}
