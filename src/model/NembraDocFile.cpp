// The design file: two header arrays that carry the version, the album information, the
// objects, then one picture block per embedded picture. Reading counts its stages, so a failure
// says how far it came; every count a file gives is checked against what the file still holds.
#include "src/model/NembraDoc.h"
#include "platform/base/CRuntime.h"
#include "platform/image/XImage.h"
#include "src/core/NembraApp.h"
#include "src/core/ShowError.h"
#include "src/model/Property.h"
#include "src/model/Text.h"
#include "src/view/NembraView.h"
#include "src/ui/MainFrame.h"
#include <optional>

const char* const kNewerVersionMessage =
    "This file cannot be opened because it was created with a newer version of Vintrello. \r\n"
    "Please open this file with the latest version.";
const char* const kNewerVersionMessageOld =
    "This file cannot be opened because it was created with a newer version of Vintrello. \r\n"
    " Please open this file with the latest version.";

namespace {

void DeleteAll(CObArray& arr)
{
    for (INT_PTR i = 0; i < arr.GetSize(); ++i)
        delete arr[i];
    arr.RemoveAll();
}

// The line of a picture block: digits and "\n".
void WriteLine(CArchive& ar, int nValue)
{
    ar.WriteString(IntToText(nValue) + "\n");
}

int ReadNumberLine(CArchive& ar)
{
    CString str;
    if (!ar.ReadString(str))
        throw CArchiveException(CArchiveException::endOfFile);
    return TextToInt(str);
}

} // namespace

void SerializeImageData(CArchive& ar, CRichChild* pObject)
{
    try {
        if (ar.IsStoring()) {
            // Every embedded picture object writes a block, also one without a picture (count
            // 0), so the reader, which expects one per object, stays in step.
            const CxImage* pImage = pObject ? pObject->m_pImage.get() : nullptr;
            if (!pImage || !pImage->IsValid()) {
                WriteLine(ar, 0);
                WriteLine(ar, 0);
                return;
            }
            int nCode = pImage->GetType();
            std::vector<BYTE> encoded;
            const BYTE* pBytes = nullptr;
            size_t nBytes = 0;
            if (nCode == IMAGE_JPG && pObject->m_pImageData && !pObject->m_pImageData->empty()) {
                // The JPEG file's own bytes, unchanged.
                pBytes = pObject->m_pImageData->data();
                nBytes = pObject->m_pImageData->size();
            } else {
                // Metafiles are stored as PNG; a picture of no known format likewise.
                if (nCode == IMAGE_WMF || nCode < IMAGE_BMP || nCode > IMAGE_TIF)
                    nCode = IMAGE_PNG;
                if (!pImage->Encode(encoded, nCode)) {
                    nCode = IMAGE_PNG;
                    if (!pImage->Encode(encoded, nCode))
                        encoded.clear();
                }
                pBytes = encoded.data();
                nBytes = encoded.size();
            }
            WriteLine(ar, nBytes ? nCode : 0);
            WriteLine(ar, (int)nBytes);
            if (nBytes)
                ar.Write(pBytes, (UINT)nBytes);
            return;
        }

        const int nCode = ReadNumberLine(ar);
        const int nCount = ReadNumberLine(ar);
        if (pObject)
            pObject->ReleasePicture();
        if (nCount == 0)
            return;
        if (nCount < 0)
            throw CArchiveException(CArchiveException::badIndex);
        ar.CheckAvailable((ULONGLONG)nCount);
        auto pBytes = std::make_shared<std::vector<BYTE>>((size_t)nCount);
        if (ar.Read(pBytes->data(), (UINT)nCount) != (UINT)nCount)
            throw CArchiveException(CArchiveException::endOfFile);
        if (!pObject)
            return;
        auto pImage = std::make_shared<CxImage>();
        if (!pImage->Decode(pBytes->data(), pBytes->size(), nCode))
            return;                      // not a picture: the object has none
        pObject->m_pImage = pImage;
        if (nCode == IMAGE_JPG)
            pObject->SetImageData(pBytes);
    } catch (...) {
        ShowModelError("Error 667");
        throw;                           // the stream is no longer where the next block starts
    }
}

void CNembraDoc::ClearHeaders()
{
    DeleteAll(m_arrProperties);
    DeleteAll(m_arrTexts);
}

void CNembraDoc::WriteHeaders(CArchive& ar)
{
    try {
        ClearHeaders();
        m_arrProperties.Add(new CProperty);
        m_arrTexts.Add(new CText);
        SerializeObArray(ar, m_arrProperties);
        SerializeObArray(ar, m_arrTexts);
        ClearHeaders();
    } catch (...) {
        ClearHeaders();
        ShowModelError("Error 653");
        throw;
    }
}

BOOL CNembraDoc::WriteDesign(CFile& file)
{
    CWaitCursor wait;
    CNembraView* pView = GetNembraView();
    try {
        if (!pView)
            throw CInvalidArgException();
        CAlbumInfo& album = pView->m_albumInfo;
        album.m_strPart = pView->m_strCurPart;
        album.m_strPage = pView->m_strCurPage;
        album.m_strDiscLayout = pView->m_strDiscLayout;
        album.m_strCaseKind = pView->m_strCaseKind;
        {
            CArchive ar(&file, CArchive::store, 4096);
            WriteHeaders(ar);
            album.Serialize(ar);
            SerializeObArray(ar, pView->m_arrObjects);
            for (INT_PTR i = 0; i < pView->m_arrObjects.GetSize(); ++i) {
                CRichChild* pObject = pView->m_arrObjects[i];
                if (pObject->m_strType == "Image" && pObject->m_strBackgroundFile.IsEmpty())
                    SerializeImageData(ar, pObject);
            }
            ar.Close();
        }
        // For a file written beside its target this renames it over the old one; a failure
        // here leaves the old file as it was.
        file.Close();
        SetModifiedFlag(FALSE);
        return TRUE;
    } catch (...) {
        file.Abort();
        ShowModelError("Error 154");
        return FALSE;
    }
}

BOOL CNembraDoc::ReadDesign(CFile& file)
{
    // The read's wait cursor; the messages about a file's version end it before they show.
    // A replacement design read from inside this read has its own.
    std::optional<CWaitCursor> wait(std::in_place);
    std::optional<CWaitCursor>* const pOuterWait = m_pReadWait;
    m_pReadWait = &wait;
    const BOOL bRead = ReadDesignStages(file);
    m_pReadWait = pOuterWait;
    return bRead;
}

void CNembraDoc::EndReadWaitCursor()
{
    if (m_pReadWait)
        m_pReadWait->reset();
}

BOOL CNembraDoc::ReadDesignStages(CFile& file)
{
    CNembraView* pView = GetNembraView();
    if (!pView) {
        file.Abort();
        return FALSE;
    }
    int nStep = 0;
    BOOL bArchiveOpen = FALSE;
    try {
        CArchive ar(&file, CArchive::load, 4096);
        bArchiveOpen = TRUE;
        nStep = 1;
        pView->m_bSavedAsDefault = FALSE;
        pView->m_bUndoEnabled = FALSE;
        nStep = 2;
        ClearHeaders();
        nStep = 3;
        pView->m_bPaintEnabled = FALSE;
        pView->ResetView();
        m_nFileVersion = -1;
        ar.m_nDesignVersion = -1;
        nStep = 5;
        SerializeObArray(ar, m_arrProperties, RUNTIME_CLASS(CProperty));
        nStep = 6;
        SerializeObArray(ar, m_arrTexts, RUNTIME_CLASS(CText));
        m_nFileVersion = ar.m_nDesignVersion;
        if (m_nFileVersion < 1)
            throw CArchiveException(CArchiveException::badSchema);   // no version record
        nStep = 7;
        if (m_nFileVersion < DESIGN_VERSION_CASE_KIND_READ)
            pView->m_albumInfo.m_strCaseKind = "Jewel";
        nStep = 8;
        if (m_nFileVersion < DESIGN_VERSION_FIRST_CURRENT) {
            const BOOL bRead = ReadOldDesign(ar, file);
            bArchiveOpen = FALSE;            // the old-format reader closed it
            pView->m_bUndoEnabled = TRUE;
            return bRead;
        }
        nStep = 9;
        if (m_nFileVersion > DESIGN_VERSION) {
            nStep = 10;
            ar.Abort();
            file.Abort();
            bArchiveOpen = FALSE;
            ClearHeaders();
            nStep = 11;
            EndReadWaitCursor();
            nStep = 12;
            ShowMessageBox(kNewerVersionMessage, 1, "OK`");
            nStep = 14;
            if (m_bFallbackToDefault) {
                FallBackToDefault();
            } else {
                nStep = 15;
                NewBlankDesignWithoutFile();
            }
            pView->m_bUndoEnabled = TRUE;
            return FALSE;
        }
        nStep = 16;
        CAlbumInfo& album = pView->m_albumInfo;
        album.Serialize(ar);
        if (album.m_strDiscLayout != "Single" && album.m_strDiscLayout != "Double")
            throw CArchiveException(CArchiveException::badIndex);
        if (album.m_strCaseKind != "Jewel" && album.m_strCaseKind != "DVD")
            throw CArchiveException(CArchiveException::badIndex);
        nStep = 17;
        SerializeObArray(ar, pView->m_arrObjects, RUNTIME_CLASS(CRichChild));
        nStep = 18;
        BOOL bConverted = FALSE;
        for (INT_PTR i = 0; i < pView->m_arrObjects.GetSize(); ++i) {
            CRichChild* pObject = pView->m_arrObjects[i];
            if (pObject->m_strType != "Image")
                continue;
            if (pObject->m_strBackgroundFile.IsEmpty()) {
                SerializeImageData(ar, pObject);
                continue;
            }
            // A picture of the program's Backgrounds folder, named by its file name only.
            const CString strName = pObject->m_strBackgroundFile;
            pObject->ReleasePicture();
            if (IsPlainFileName(strName)) {
                const CString strPath = JoinPath(JoinPath(theApp.m_strInstallFolder, "Backgrounds"), strName);
                auto pImage = std::make_shared<CxImage>();
                pImage->Load(strPath, CNembraApp::GetImageFormat(strName));
                pObject->m_pImage = pImage;
                if (!pView->LoadObjectImage(pObject, strPath))
                    pObject->ReleasePicture();
            }
            pObject->m_strBackgroundFile.Empty();
            bConverted = TRUE;
        }
        nStep = 19;
        ar.Close();
        file.Close();
        bArchiveOpen = FALSE;
        nStep = 20;
        pView->m_strCurPage = album.m_strPage;
        pView->m_strCurPart = album.m_strPart;
        pView->m_strDiscLayout = album.m_strDiscLayout;
        pView->m_strCaseKind = album.m_strCaseKind;
        nStep = 21;
        if (pView->m_strDiscLayout == "Double" && theApp.m_settings.m_nDiscPosition == 3)
            theApp.m_settings.m_nDiscPosition = 1;
        if (bConverted)
            OnFileSaveAsDefault();
        RefreshAlbumFieldsAfterRead(pView);
        nStep = 24;
        PickCurrentPartAfterRead(pView);
        UpdateMainToolBarOf(pView);
        nStep = 26;
        pView->ApplyLabelPaper();
        pView->SelectObjectByName(pView->m_strCurPart);
        pView->m_bPaintEnabled = TRUE;
        nStep = 27;
        if (m_bShowPartAfterLoad) {
            pView->ShowPartCentered(TRUE, FALSE);
            pView->ShowPart("");
        }
        nStep = 28;
        SetModifiedFlag(FALSE);
        pView->m_bUndoEnabled = TRUE;
        m_bFallbackToDefault = TRUE;
        return TRUE;
    } catch (...) {
        if (bArchiveOpen)
            file.Abort();
        pView->m_bPaintEnabled = TRUE;
        pView->m_bUndoEnabled = TRUE;
        if (m_bFallbackToDefault) {
            FallBackToDefault();
        } else {
            ShowModelError(StepErrorText(153, nStep));
            // What was read stays on screen, but it is not the file.
            DropFilePath();
        }
        return FALSE;
    }
}

// A default design shows the sample album fields and is saved under a new name; any other
// design shows its own fields in the linked objects and the Text Editor panel.
void CNembraDoc::RefreshAlbumFieldsAfterRead(CNembraView* pView)
{
    if (IsDefaultDesignName(GetTitle())) {
        pView->SetSampleAlbumFields();
        SetTitle("Untitled.vnt");
    } else {
        for (const char* pszField : {"Artist", "Title", "Track List", "Year", "Time", "Genre"})
            pView->SetAlbumField(pszField, pView->GetAlbumField(pszField), TRUE);
    }
}

// A current part that is not one of the four labels becomes the label of its sheet.
void CNembraDoc::PickCurrentPartAfterRead(CNembraView* pView)
{
    const CString& part = pView->m_strCurPart;
    if (part != "Disc 2" && part != "Disc 1" && part != "Front Cover" && part != "Back Cover") {
        if (pView->m_strCurPage == "1") pView->m_strCurPart = "Disc 1";
        else if (pView->m_strCurPage == "2") pView->m_strCurPart = "Front Cover";
        else if (pView->m_strCurPage == "3") pView->m_strCurPart = "Back Cover";
    }
}
