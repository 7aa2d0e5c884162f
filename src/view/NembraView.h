#pragma once
// The design view: while a design is open it owns the label content (the objects in z-order,
// the album information, the current part and sheet, disc layout and case kind) and the label
// papers; the document reads and writes these members. This holds the content side of the view
// with the operations design files need; painting and editing live with the window side.
#include "src/model/AlbumInfo.h"
#include "src/model/LabelDim.h"
#include "src/model/LabelModelView.h"
#include "src/model/Property.h"
#include "src/model/RichChild.h"
#include "src/model/Text.h"
#include "src/view/ObjectEditor.h"
#include "platform/app/View.h"
#include <memory>
#include <vector>

class CxImage;

// Told of every message the view shows and every album field it asks the panel for. The
// program installs none, so nothing is kept; a test installs one for as long as it listens.
class CViewMessageSink
{
public:
    virtual ~CViewMessageSink() = default;
    virtual void MessageShown(const CString& strText) = 0;
    virtual void PanelFieldShown(const CString& strFieldName) = 0;
};

class CNembraView : public CScrollView, public CLabelModelView
{
    DECLARE_DYNCREATE(CNembraView)
public:
    CNembraView();
    ~CNembraView() override;
    CNembraView(const CNembraView&) = delete;
    CNembraView& operator=(const CNembraView&) = delete;

    // The label model's questions.
    void RecordUndoValue(const CString& strKey, CRichChild* pObject, const CString& strOld,
                         const CString& strNew) override;
    CAlbumInfo& GetAlbumInfo() override { return m_albumInfo; }
    CString GetDiscLayout() const override { return m_strDiscLayout; }
    void ShowAlbumFieldInPanel(const CString& strFieldName) override;
    void ShowErrorMessage(const CString& strMessage) override;
    // What the user is told, in the program's message box with the stop icon and "OK".
    void ShowUserMessage(const CString& strMessage);

    // Empties the design: objects, selection, undo state and the old-format store.
    void ResetView();
    // The object of that name, or null.
    CRichChild* FindObject(const CString& strName);
    // Selects the named object and makes its part current.
    BOOL SelectObjectByName(const CString& strName);

    // Completes a picture the caller decoded from strPath into pObject: alpha flattened onto
    // white, the JPEG bytes kept. FALSE (with the object's picture gone) when it cannot.
    BOOL LoadObjectImage(CRichChild* pObject, const CString& strPath);
    // The parts of a new design, placed from the current label papers.
    void CreateDefaultParts();

    // Label papers (NembraViewPapers.cpp): labels.ini in the settings folder, else the
    // program folder; the insert paper of the case kind; the nearer part of a shared sheet.
    void LoadLabelPapers();
    BOOL SaveLabelPapers();
    void MakeBuiltInPaper(CLabelDim* pPaper, const CString& strShortName);
    void MatchInsertPaperToCase();
    void PickPartNearest(int nLeft, int nTop, int nRight, int nBottom);
    // The paper at the insert or disc index; an index outside the list takes the first paper
    // of the fitting kind (or a built-in one), so no lookup leaves the list.
    CLabelDim* GetInsertPaper();
    CLabelDim* GetDiscPaper();

    // Designs of versions 1 to 6. A picture record read (an empty one too) appends one picture
    // to the old picture store; FALSE when the record could not be read, which leaves the
    // stream where no further record can be found.
    BOOL ReadOldImageTable(CArchive& ar);
    BOOL ReadOldImageTableV1(CArchive& ar);
    void AddPropertyRow(const CPropertyRow& row);
    void ConvertOldTexts();
    void UpgradeOldDesign();

    CTypedPtrArray<CObArray, CRichChild*> m_arrObjects;
    std::vector<int> m_arrSelection;           // indexes into m_arrObjects; the first is current
    CAlbumInfo m_albumInfo;
    CString m_strCurPart;
    CString m_strCurPage;
    CString m_strDiscLayout;                   // "Single" or "Double"
    CString m_strCaseKind;                     // "Jewel" or "DVD"
    int m_nZoom = 6;
    BOOL m_bSavedAsDefault = FALSE;
    BOOL m_bUndoEnabled = TRUE;
    BOOL m_bPaintEnabled = TRUE;

    CTypedPtrArray<CObArray, CLabelDim*> m_arrLabelPapers;
    int m_nDiscPaper = 0;
    int m_nInsertPaper = 1;

    // The program folder; pictures that designs name by file come from its Backgrounds folder.
    CString m_strProgramFolder;

    // The old-format state, filled and emptied within one read of an old design.
    std::vector<CPropertyRow> m_vecPropertyRows;
    std::vector<CTextRow> m_vecTextRows;
    std::vector<std::shared_ptr<const CxImage>> m_arrOldImages;
    std::vector<std::shared_ptr<const std::vector<BYTE>>> m_arrOldImageData;
    std::vector<int> m_arrOldImageSizes;
    int m_nPictureCounter = 0;

    // Where messages and panel requests are reported besides the screen; null: nowhere.
    void SetMessageSink(CViewMessageSink* pSink) { m_pMessageSink = pSink; }
    void ReportMessage(const CString& strText)
    {
        if (m_pMessageSink) m_pMessageSink->MessageShown(strText);
    }

    // The window side: start-up stage, timers and painting (NembraViewFrame.cpp).
    void OnDraw(CDC* pDC) override;
    void OnInitialUpdate() override;
    // Once, at the end of the application's start-up: papers, defaults, the start-up timer.
    void OnStartup();
    // Once the splash window has hidden itself: the main window gets its placement and shows.
    void SyncFrameState();
    // Opens and closes one undo step; an open while a step is open joins the outer one.
    void BeginUndoRecord();
    void EndUndoRecord();
    BOOL IsUndoRecordOpen() const { return m_nUndoDepth > 0; }
    // Draws a part again (re-rendered when bRender is set).
    void RepaintObject(CRichChild* pObject, BOOL bRender);

    CObjectEditor m_objectEditor;
    BOOL m_bWaitCursor = TRUE;              // long repaints show the wait cursor
    BOOL m_bStartupDone = FALSE;            // SyncFrameState has run
    int m_nUndoDepth = 0;
    int m_nRepaintCount = 0;                // parts repainted by RepaintObject

protected:
    DECLARE_MESSAGE_MAP()
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);

private:
    CViewMessageSink* m_pMessageSink = nullptr;
    void DeleteObjects();
    void DeleteLabelPapers();
    void AddOldImage(std::shared_ptr<const CxImage> pImage, std::shared_ptr<const std::vector<BYTE>> pData, int nSize);
};
