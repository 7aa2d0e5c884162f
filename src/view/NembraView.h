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
#include "src/view/UndoRecord.h"
#include "src/view/TextLayout.h"
#include "platform/app/View.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Rgn.h"
#include <functional>
#include <memory>
#include <vector>

class CxImage;
class CNembraView;
class CPreviewView;
struct CPrintInfo;

// Switches undo recording off for its life and on again however the scope is left, so a
// failure part-way never leaves every later edit unrecorded.
class CUndoRecordingOff
{
public:
    explicit CUndoRecordingOff(CNembraView& view);
    ~CUndoRecordingOff();
    CUndoRecordingOff(const CUndoRecordingOff&) = delete;
    CUndoRecordingOff& operator=(const CUndoRecordingOff&) = delete;
private:
    CNembraView& m_view;
};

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

    CObjectEditor m_wndObjectEditor;       // a hidden child window of the view

    // The frame of the view: label units to pixels at the zoom, the part shown, the scroll
    // area around its sheet (NembraViewCoords.cpp, NembraViewZoom.cpp, NembraViewParts.cpp).
    // Each coordinate maps by itself: trunc((units / upp) x zoom), back trunc(pixels x upp /
    // zoom) + 1; with bScroll the scroll position and the sheet's offset come in too.
    CRect LabelRectToClient(const CRect& rc, BOOL bZoom, BOOL bScroll) const;
    CPoint LabelSizeToClient(const CPoint& pt, BOOL bZoom, BOOL bScroll) const;
    CRect ClientRectToLabel(const CRect& rc, BOOL bScroll) const;
    CPoint ClientToLabel(const CPoint& pt, BOOL bScroll) const;
    CRect ScreenRectToLabel(const CRect& rc) const;
    CPoint ScreenToLabel(const CPoint& pt) const;
    CPoint LabelToScreen(const CPoint& pt) const;
    CRect LabelRectToPartPixels(const CRect& rc) const;
    // The client rectangle grown by the 2-pixel edge, in client and in screen coordinates.
    void GetClientRectNoBars(CRect& rc) const;
    void GetClientScreenRectNoBars(CRect& rc) const;
    // The zoom as the scale factor.
    double ZoomFactor() const { return m_nZoom * 0.1; }

    void ShowPart(const CString& strPart);
    void ShowPartCentered(BOOL bFit, BOOL bPickNearest);
    void FitZoom();
    void UpdateScrollSizes();
    void LayoutScrollArea();
    // The sheet of a page number: "1" the disc paper's first, "2" the insert paper's first,
    // anything else its second; 0, 0, width, height in label units.
    CRect SheetRect(const CString& strPage);
    // Reads the screen's resolution and the margins; made once with the window.
    void InitMetrics();
    // Makes the editor's hidden window once the view has its own.
    void CreateObjectEditor();
    // The thickness of a standard scroll bar, read from two scroll-bar controls made and
    // destroyed again.
    void MeasureScrollBars();
    // Draws or erases (the same call again) the rubber-band rectangle by inverting its edge.
    void DrawDragRect(CDC* pDC, const CRect& rc);
    // One step of the moving dashes around the current object.
    void StepSelectionBlink();
    // Places the parts on the chosen papers (NembraViewPaper.cpp).
    void ApplyLabelPaper();

    // ---- Printing (NembraViewPrint.cpp): the print, preview and calibration commands, the
    // page set-up and drawing of a sheet, the disc sheet's shift and the calibration sheet.
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr) override;
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
    void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    void OnEndPrintPreview(CDC* pDC, CPrintInfo* pInfo, POINT point, CPreviewView* pView) override;
    afx_msg void OnFilePrint();
    afx_msg void OnFilePrintCalibration();
    // Moves the objects of sheet 1 to their place on the Letter sheet of a paper that prints
    // on discs (bApply), or moves back exactly those it moved.
    void ShiftDiscSheet(BOOL bApply);
    void PrintCalibrationSheet(CDC* pDC, CPrintInfo* pInfo, int nPage);
    // In a print preview, printer device units to the preview's screen pixels; else as it is.
    void PrinterRectToScreen(CDC* pDC, CRect& rc);
    // The sheet a job page prints (skip-front jobs print sheet 3 as page 2) and its size.
    struct CPrintSheet { int nSheet = 1; CSize size; BOOL bOnDisc = FALSE; };
    CPrintSheet PrintSheetOf(UINT nPage, BOOL bPreview);
    // The paper printer's printable rectangle of a sheet of that size, turned with it.
    static CRect PrintableRectOf(const CSize& size);
    struct CShiftedObject { CRichChild* pObject; int dx; int dy; };
    std::vector<CShiftedObject> m_arrShifted;   // moved by the disc shift of the page drawn

    // The commands of the frame.
    afx_msg void OnZoomIn();
    afx_msg void OnZoomOut();
    afx_msg void OnShowFrontCover();
    afx_msg void OnShowBackCover();
    afx_msg void OnShowDisc1();
    afx_msg void OnShowDisc2();
    afx_msg void OnShowGuides();
    afx_msg void OnSnapToGrid();
    afx_msg void OnShowGrid();
    afx_msg void OnHelp();
    // File > Export Label to Image File: the export dialog, modal, without a parent.
    afx_msg void OnFileExportImage();

    int m_nUndoPos = -1;                    // nothing to undo
    CString m_strThumbImagePath;
    CString m_strMouseMode;
    CRect m_rcHandles[8];
    float m_fUnitsPerPixelX = 0;            // 1000 / dots per inch, kept as a 32-bit float
    float m_fUnitsPerPixelY = 0;
    int m_nPartDpiX = 96;                   // the resolution of the part bitmaps
    int m_nPartDpiY = 96;
    BOOL m_bCalibrationMode = FALSE;
    CPoint m_ptViewportOrg;                 // the sheet's offset in the client area, <= -margin
    BOOL m_bSkipNextPaint = FALSE;
    int m_nPrintFrom = 1;
    int m_nPrintTo = 3;
    int m_nPrintCopies = 1;
    BOOL m_bPanelsBusy = FALSE;
    CRect m_rcPage;                         // the sheet shown, in label units
    // The part bitmaps as made; they bound the zoom.
    CSize m_szBackBitmap = CSize(1500, 1095);
    CSize m_szFrontBitmap = CSize(1800, 1078);
    CSize m_szDiscBitmap = CSize(1080, 1080);
    BOOL m_bPartialPaint = FALSE;
    CPoint m_ptContextMenu = CPoint(-1, -1);
    BOOL m_bRenderEnabled = FALSE;
    int m_nMarginX = 17;
    int m_nMarginY = 17;
    int m_nBlinkPhase = 0;
    BOOL m_bBlinkOn = FALSE;
    CRect m_rcVScrollBar;
    CRect m_rcHScrollBar;
    BOOL m_bPrintOnDisc = FALSE;

    BOOL m_bWaitCursor = TRUE;              // long repaints show the wait cursor
    BOOL m_bStartupDone = FALSE;            // SyncFrameState has run
    int m_nRepaintCount = 0;                // parts repainted by RepaintObject


    // ---- Part rendering: the off-screen part bitmaps, the renderer's two stages, fills and
    // pictures, grid, highlight, disc outlines and the rendering of one part into a new bitmap
    // (NembraViewRender.cpp, NembraViewImage.cpp, NembraViewPaint.cpp).
    enum { RENDER_STAGE_CLEAR = 1044, RENDER_STAGE_DRAW = 1045 };
    enum { PART_FRONT = 0, PART_BACK = 1, PART_DISC1 = 2, PART_DISC2 = 3 };
    static const char* const s_apszPartNames[4];    // in part-number order
    // Once with the window: the four part bitmaps (smaller while they cannot be made) and the
    // line bitmaps.
    void CreatePartBitmaps();
    void DeletePartBitmaps();
    void RenderParts(int nStage);
    // A "Cover" or "Boundary" fill or an "Image" picture into the target rectangle (device
    // pixels); nOverlap grows fills in pixels; bCache draws a picture through its display bitmap.
    void DrawImageObject(CRichChild* pObject, CDC* pDC, CRect rcTarget, int nOverlap, BOOL bCache);
    // One part (PART_ number) into a 24-bit bitmap at the resolution code's dots per inch; the
    // caller owns it. The bitmap is pTarget when one is given (an export allocates its own,
    // which must have the part's size), else a new one. Null when the part is missing, the
    // bitmap cannot be made or the target does not fit; a target given is then freed.
    std::unique_ptr<CBitmap> RenderPartToDC(int nPart, int nResolution, int nMarks, int nOverlap,
                                            COLORREF crBackground, int nMargin,
                                            std::unique_ptr<CBitmap> pTarget = nullptr);
    // The size in pixels of the bitmap RenderPartToDC makes for a part; 0 x 0 without the part.
    CSize GetPartRenderSize(int nPart, int nResolution, int nOverlap, int nMargin = 0);
    void DrawGrid(CRichChild* pPart);
    void HighlightPart(CRichChild* pPart);
    BOOL HasNonWhiteBackground(CRichChild* pPart);
    void DrawDiscOutline(CRichChild* pDisc, CDC* pDC, BOOL bRing, BOOL bInvert);
    // Replaces a filled region by its one-pixel outline, inside or just outside its edge.
    static void OutlineRegion(CRgn* pRgn, BOOL bInner);
    // Zoom, fit, paper change and the window's end drop the cached disc regions.
    void DeleteDiscRegions();
    // The part number of a part name, or -1.
    static int PartIndex(const CString& strPart);
    // An object's rectangle in part-bitmap pixels at the zoom.
    CRect PartPixelRect(const CRichChild* pObject, BOOL bHole = FALSE) const;
    CDC* m_pPartDC[4] = {};                 // Front Cover, Back Cover, Disc 1, Disc 2
    CBitmap* m_pPartBitmap[4] = {};
    BYTE* m_pPartBits[4] = {};              // 32-bit top-down rows of each part bitmap
    CSize m_szPartBitmap[4];
    CRgn* m_pDiscOutlineRgn = nullptr;
    CRgn* m_pRingRgn[2] = {};               // text-margin rings of Disc 1 and Disc 2

    // ---- Undo and redo; hit-testing, selection and mouse editing ----
    // Opens and closes one undo step; an open while a step is open joins the outer one.
    void BeginUndoRecord();
    void EndUndoRecord();
    BOOL IsUndoRecordOpen() const { return m_pOpenUndo != nullptr; }
    // Applies the step at the position (0, undo) or the one after it (1, redo).
    void ApplyUndoRecord(int nDirection);
    // Deletes the records from nFirst to the end, or that one only.
    void TruncateUndoList(int nFirst, BOOL bToEnd);
    BOOL CanUndo() const { return m_arrUndo.GetSize() > 0 && m_nUndoPos >= 0; }
    BOOL CanRedo() const { return m_arrUndo.GetSize() > 0 && m_nUndoPos < m_arrUndo.GetSize() - 1; }
    afx_msg void OnEditUndo();
    afx_msg void OnEditRedo();
    afx_msg void OnUpdateEditUndo(CCmdUI* pCmdUI);
    afx_msg void OnUpdateEditRedo(CCmdUI* pCmdUI);

    // The current object: the first entry of the selection, or null.
    CRichChild* GetSelectedObject();
    // Makes the named object the selection (with the linked copies of a linked text) and its
    // part current; with bRefresh the frame blinks and the view repaints.
    CRichChild* SelectObjectByName(const CString& strName, BOOL bRefresh = FALSE);
    // What a click at a client point selects, stepping through what is stacked there.
    CRichChild* HitTestParts(const CPoint& point);
    // The smallest part or object of the sheet under the point, not yet in m_arrHitExclude.
    CString HitTestSmallest(const CPoint& point);
    // The object's client rectangle (the outer square of a disc with bOuter, else its hole).
    CRect GetObjectRect(CRichChild* pObject, BOOL bScrolled, BOOL bOuter);
    // Works out m_rcHandles for the object and inverts the eight squares.
    void DrawSelectionFrame(CDC* pDC, CRichChild* pObject);
    void ComputeHandles(CRichChild* pObject);
    void StartSelectionBlink();
    void StopSelectionBlink();
    BOOL IsSelectionBlinkOn() const { return m_bBlinkOn; }
    // Draws a part again (re-rendered when bRender is set).
    void RepaintObject(CRichChild* pObject, BOOL bRender);
    // Bounds, minimum size and picture proportions of a drag rectangle.
    void ConstrainDragRect(CRichChild* pObject, CRect& rc);
    BOOL ConstrainAspectRatio(CRichChild* pObject, int& nWidth, int& nHeight, BOOL bPixels);
    void UpdateCommandFlags(CRichChild* pObject);
    void CenterSelectedObject(BOOL bHorizontal);
    afx_msg void OnCenterHorizontally();
    afx_msg void OnCenterVertically();
    // The mouse and keyboard as the window gets them.
    BOOL PreTranslateMessage(MSG* pMsg) override;
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    // The right-click menu at a screen point; its command goes the frame's route to the view.
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
    afx_msg void OnCaptureChanged(CWnd* pWnd);
    // The mode armed for the point as OnSetCursor finds it, with the cursor it shows.
    CString MouseModeAt(const CPoint& point, LPCTSTR* ppszCursor);
    // Ends a drag without changing anything: its rectangle is erased.
    void CancelDrag();
    // Draws or erases the drag rectangle, counting each inversion.
    void ToggleDragRect();
    // A value to the nearest multiple of a grid step (an exact half down); a step of 0 or
    // less leaves it.
    static int SnapToGrid(int nValue, int nStep);

    CTypedPtrArray<CObArray, CUndoRecord*> m_arrUndo;   // at most 50 steps
    CUndoRecord* m_pOpenUndo = nullptr;                  // the step being filled
    int m_nUndoNesting = 0;                              // Begins inside the open step
    CPoint m_ptDragStart;
    CPoint m_ptLastMouse;
    CRect m_rcDrag;
    BOOL m_bTracking = FALSE;
    BOOL m_bDoubleClick = FALSE;
    BOOL m_bContextMenuOpen = FALSE;
    CStringArray m_arrHitList;
    CStringArray m_arrHitExclude;
    BOOL m_bDragRectShown = FALSE;                       // m_rcDrag is inverted on the window
    int m_nDragRectDraws = 0;                            // drag rectangles drawn or erased
    // ---- end of undo and mouse editing ----

    // ---- Text and track-list layout and drawing (NembraViewText.cpp, TrackLayout.cpp). All
    // layout coordinates are label units from the top-left corner of the object's part.
    // The room a line has on a disc: x1..x2 and, beside the hole, x3..x4 (x3 = x4 = 0: none).
    struct CLineExtent { int x1 = 0, x2 = 0, x3 = 0, x4 = 0; };
    // 0, 900, 1800 or -900 for the angle texts.
    static int EscapementOf(const CString& strAngle);
    // A quarter or half turn within the square of size nSize; bInto turns into the text frame.
    static CRect RotatePartRect(const CRect& rc, int nEscapement, int nSize, BOOL bInto);
    // Lays the object out unless its layout exists.
    void PrepareTextLayout(CRichChild* pObject);
    void LayoutTextLines(CRichChild* pObject, CTextMeasure& measure, const CRect& rc);
    CLineExtent DiscLineExtent(const CRichChild* pObject, int nTop, int nHeight, const CRect& rc,
                               int nRadius, int nHoleRadius, int nMargin) const;
    // The extent with the disc's geometry taken from the object's part.
    CLineExtent LineExtentOf(const CRichChild* pObject, int nTop, int nHeight, const CRect& rc);
    void SetLineBaselines(CRichChild* pObject, int nHeight, int nFirst, int nLast, int nDescent);
    void AlignDiscLines(CRichChild* pObject, const CRect& rc, int nFirst = 0, int nCount = -1);
    // Offset and areas in label units, the areas also in device pixels.
    void DrawTextObject(CRichChild* pObject, CDC* pDC, int nOffsetX, int nOffsetY, int nUnitsX,
                        int nUnitsY, int nPixelsX, int nPixelsY);
    // The characters and underlines of a laid-out object, moved by the offset plus the part's
    // top-left; FALSE when the object is not drawn.
    BOOL DrawTextCharacters(CRichChild* pObject, CTextCanvas& canvas, int nOffsetX, int nOffsetY);
    void SplitTracks(CRichChild* pObject);
    void LayoutTrackTable(CRichChild* pObject, CTextMeasure& measure, const CRect& rc);
    void LayoutTrackText(CRichChild* pObject, CTextMeasure& measure, const CRect& rc);
    // Fills lines with the characters nFirst..nEnd - 1 from the top of rc, appending their
    // rectangles; FALSE when under AutoFit they do not fit.
    BOOL FillLines(CRichChild* pObject, CTextMeasure& measure, const CRect& rc, const CLineRules& rules,
                   int nFirst, int nEnd);
    static int FirstFontHeight(const CRichChild* pObject);
    // Both rectangle arrays to one per character; under AutoFit off the disc, the text
    // moved down to the middle of the room left below it.
    static void PadLayout(CRichChild* pObject);
    static void CentreLayout(CRichChild* pObject, const CRect& rc);
    // When set, layouts measure with it instead of the screen's fonts (fixed metrics).
    CTextMeasure* m_pTextMeasure = nullptr;

    // ---- Object creation, insertion and the clipboard (NembraViewInsert.cpp,
    // NembraViewClipboard.cpp). Names: "Artist" gives Artist(1), Artist(2), ...; "Text" gives
    // Text 1, Text 2, ...; the bare name is never used.
    void MakeUniqueName(CString& strName);
    void MakeNumberedName(CString& strName);
    // New objects on the current part, rectangles in label units; null when none was made.
    CRichChild* CreateTextObject(const CString& strName, CRect rc, BOOL bSelect);
    // pLoaded, when given, is an object already holding the picture decoded from strPath; the
    // new object is made from it (and it is used up).
    CRichChild* CreateImageObject(CRect rc, const CString& strPath, BOOL bBackground,
                                  CRichChild* pLoaded = nullptr);
    // "Artist", "Title", "Track List", "Year", "Time", "Genre", "Text" or "Image" as one step.
    void InsertObject(const CString& strKind);
    // Centres a rectangle at the origin on the current part (a disc: left of its hole) with a
    // random offset; with bFit it is made no wider than that band.
    void PlacePastedObject(CRect& rc, BOOL bFit);
    // The placement's offsets: a 15-bit generator seeded from the tick count. Tests give a
    // tick source of their own, so the offsets are known.
    std::function<DWORD()> m_fnTickCount;
    static int PlacementRandom(unsigned int nSeed);
    void CopyTextToClipboard(CRichChild* pObject);
    void CopyObjectToClipboard(CRichChild* pObject);
    void CopyImageToClipboard(CRichChild* pObject);
    // The text or track list a clipboard record holds, read in the current form with every
    // count and length checked; null when the bytes are not such a record.
    static std::unique_ptr<CRichChild> ReadObjectRecord(const BYTE* pBytes, size_t nSize);
    afx_msg void OnEditCopy();
    afx_msg void OnEditCut();
    afx_msg void OnEditPaste();
    afx_msg void OnCutObject();
    afx_msg void OnCopyObject();
    afx_msg void OnPasteObject();
    afx_msg void OnDeleteObject();
    afx_msg void OnCopyImage();
    // Their states, by the current object, the editor's selection and what the clipboard holds.
    afx_msg void OnUpdateEditCopyCut(CCmdUI* pCmdUI);
    afx_msg void OnUpdateEditPaste(CCmdUI* pCmdUI);
    afx_msg void OnUpdateCutObject(CCmdUI* pCmdUI);
    afx_msg void OnUpdateCopyObject(CCmdUI* pCmdUI);
    afx_msg void OnUpdatePasteObject(CCmdUI* pCmdUI);
    afx_msg void OnUpdateDeleteObject(CCmdUI* pCmdUI);
    // ---- end of creation and clipboard ----

protected:
    DECLARE_MESSAGE_MAP()
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnSettingChange(UINT uFlags, LPCTSTR lpszSection);
    afx_msg void OnDestroy();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);

private:
    CViewMessageSink* m_pMessageSink = nullptr;
    struct CLineBitmaps;
    CLineBitmaps& LineBitmaps();
    void DeleteLineBitmaps();
    CLineBitmaps* m_pLines = nullptr;       // made when first drawn with
    // The label point at the window centre, and that centre in client pixels.
    CPoint WindowCentreInLabel(CPoint& ptCentre) const;
    // Zoom In and Out end here: the new scroll area, with the label point kept at the centre.
    void ApplyZoomAbout(const CPoint& ptCentre, const CPoint& ptKept);
    BOOL ZoomTooLarge(int nZoom, int nWidth, int nHeight, const CRect& rcClient, BOOL bDiscSheet) const;
    // Part commands share this: select, fit, show, focus.
    void ShowPartCommand(const CString& strPart, int nError);
    void DeleteObjects();
    void DeleteLabelPapers();
    void AddOldImage(std::shared_ptr<const CxImage> pImage, std::shared_ptr<const std::vector<BYTE>> pData, int nSize);
};
