// Reading a design of versions 1 to 6 (versions 7 to 299 are refused): the rest of the old file
// after the two header arrays, the row migration to the row layout of version 6, then the
// view builds the label objects.
#include "src/model/NembraDoc.h"
#include "platform/base/CRuntime.h"
#include "src/core/NembraApp.h"
#include "src/model/Property.h"
#include "src/model/Text.h"
#include "src/view/NembraView.h"
#include "src/ui/MainFrame.h"

BOOL CNembraDoc::ReadOldDesign(CArchive& ar, CFile& file)
{
    CNembraView* pView = GetNembraView();
    if (!pView)
        return FALSE;
    const int v = m_nFileVersion;
    if (v > DESIGN_VERSION_OLD_LAST) {
        ar.Abort();
        file.Abort();
        ClearHeaders();
        EndReadWaitCursor();
        ShowMessageBox(kNewerVersionMessageOld, 1, "OK`");
        if (m_bFallbackToDefault) {
            FallBackToDefault();
        } else {
            NewBlankDesignWithoutFile();
        }
        pView->m_bUndoEnabled = TRUE;
        return FALSE;
    }
    pView->m_bUndoEnabled = FALSE;
    // The header arrays were read whole; a file cut after them still gives their rows.
    const BOOL bComplete = ReadOldAlbumAndPictures(ar, file);
    try {
        const CAlbumInfo& album = pView->m_albumInfo;
        for (INT_PTR i = 0; i < m_arrTexts.GetSize(); ++i) {
            const CText* pText = static_cast<const CText*>(m_arrTexts[i]);
            CTextRow row;
            row.m_strName = pText->m_strName;
            row.m_strType = pText->m_strType;
            row.m_strText = pText->m_strText;
            row.m_nValue = pText->m_nValue;
            pView->m_vecTextRows.push_back(row);
        }
        // Places are counted in the property list as read.
        bool bBackgroundOpen = false;
        for (INT_PTR i = 0; i < m_arrProperties.GetSize(); ++i) {
            const CProperty* p = static_cast<const CProperty*>(m_arrProperties[i]);
            CPropertyRow r;
            r.m_strOwner = p->m_strOwner;
            r.m_strName = p->m_strName;
            r.m_strValue = p->m_strValue;
            r.m_bFlag = p->m_nFlag != 0 ? 1 : 0;
            r.m_strExtra = p->m_strExtra;
            r.m_strChoices = p->m_strChoices;
            r.m_nRowsAfter = p->m_nRowsAfter;
            if (v < 3 && r.m_strName == "Angle" && i >= 9 && r.m_strValue == "180 degrees") {
                // Turned text on a case part meant what later versions call 270 degrees.
                const CString& strPart = static_cast<const CProperty*>(m_arrProperties[i - 9])->m_strValue;
                if (strPart != "Disc 1" && strPart != "Disc 2")
                    r.m_strValue = "270 degrees";
            }
            if (v < 4 && r.m_strName == "Wrap Tracks" && r.m_bFlag == 0) {
                r.m_strValue = "No";
                r.m_bFlag = 1;
            }
            if (v <= 4) {
                if (r.m_strName == "Item Type" && r.m_strValue == "Image") {
                    if (r.m_strChoices == "Background") {
                        bBackgroundOpen = true;
                    } else {
                        ++pView->m_nPictureCounter;
                        r.m_strChoices = IntToText(pView->m_nPictureCounter);
                    }
                } else if (r.m_strName == "Aspect Ratio") {
                    // Nine picture rows become the eleven of version 5.
                    CPropertyRow lock = r;
                    lock.m_strName = "Lock Aspect Ratio";
                    lock.m_strChoices = "Yes|No|";
                    lock.m_bFlag = 1;
                    lock.m_strValue = r.m_strValue == "Locked" ? "Yes" : "No";
                    pView->AddPropertyRow(lock);
                    CPropertyRow background = lock;
                    background.m_strName = "Set as Background";
                    background.m_strValue = bBackgroundOpen ? "Disabled On" : "No";
                    background.m_nRowsAfter = 1;
                    bBackgroundOpen = false;
                    pView->AddPropertyRow(background);
                    r.m_strName = "Bring to Front";
                    r.m_strValue = "No";
                    r.m_nRowsAfter = 0;
                }
            }
            pView->AddPropertyRow(r);
        }
        ClearHeaders();

        pView->m_strCurPart = album.m_strPart;
        pView->m_strCurPage = album.m_strPage;
        pView->m_strDiscLayout = album.m_strDiscLayout;
        pView->m_strCaseKind = album.m_strCaseKind;
        if (pView->m_strDiscLayout != "Double")
            pView->m_strDiscLayout = "Single";   // also for an album record the file cut short
        if (pView->m_strDiscLayout == "Double" && theApp.m_settings.m_nDiscPosition == 3)
            theApp.m_settings.m_nDiscPosition = 1;
        RefreshAlbumFieldsAfterRead(pView);
        PickCurrentPartAfterRead(pView);
        pView->ConvertOldTexts();
        pView->UpgradeOldDesign();
        UpdateMainToolBarOf(pView);
        pView->ApplyLabelPaper();
        pView->SelectObjectByName(pView->m_strCurPart);
        pView->m_bPaintEnabled = TRUE;
        if (m_bShowPartAfterLoad) {
            pView->ShowPartCentered(TRUE, FALSE);
            pView->ShowPart("");
        }
        SetModifiedFlag(FALSE);
        pView->m_bUndoEnabled = TRUE;
        if (!bComplete)
            DropFilePath();
        return bComplete;
    } catch (...) {
        pView->m_bPaintEnabled = TRUE;
        ShowModelError("Error 652");
        DropFilePath();
        return FALSE;
    }
}

// The album record and the picture table; closes the archive and the file. FALSE when the file
// ended (or was damaged) before the last picture the album record announced.
BOOL CNembraDoc::ReadOldAlbumAndPictures(CArchive& ar, CFile& file)
{
    CNembraView* pView = GetNembraView();
    BOOL bComplete = TRUE;
    try {
        CAlbumInfo& album = pView->m_albumInfo;
        album.Serialize(ar);
        // The picture count comes from the file: a record that cannot be read ends the table,
        // since nothing tells where a next one would begin.
        for (int i = 0; i < album.m_nOldImageCount && bComplete; ++i)
            bComplete = m_nFileVersion == 1 ? pView->ReadOldImageTableV1(ar) : pView->ReadOldImageTable(ar);
        ar.Close();
        file.Close();
        return bComplete;
    } catch (...) {
        ar.Abort();
        file.Abort();
        ShowModelError("Error 652");
        return FALSE;
    }
}
