#pragma once
// The program's list of label-paper templates with the two papers in use (the disc sheet's
// and the case inserts'), kept in labels.ini: read from the settings folder, else the program
// folder, written to the settings folder only. Both indexes always name a template of the list.
// The design view owns the list and the indexes; the store works on them in place.
#include "src/model/LabelDim.h"
#include "platform/base/Collections.h"

class CSettings;

typedef CTypedPtrArray<CObArray, CLabelDim*> CLabelDimArray;

// A list with its two indexes that owns its templates (the view has its own members instead).
struct CLabelPaperList
{
    CLabelPaperList() = default;
    ~CLabelPaperList();
    CLabelPaperList(const CLabelPaperList&) = delete;
    CLabelPaperList& operator=(const CLabelPaperList&) = delete;

    CLabelDimArray m_arrLabelPapers;
    int m_nDiscPaper = 0;
    int m_nInsertPaper = 1;
};

class CLabelPaperStore
{
public:
    CLabelPaperStore(CLabelDimArray& arrPapers, int& nDiscPaper, int& nInsertPaper)
        : m_arrLabelPapers(arrPapers), m_nDiscPaper(nDiscPaper), m_nInsertPaper(nInsertPaper) {}
    explicit CLabelPaperStore(CLabelPaperList& list)
        : CLabelPaperStore(list.m_arrLabelPapers, list.m_nDiscPaper, list.m_nInsertPaper) {}

    static const char* const kFileName;     // "labels.ini"

    // Replaces the list from labels.ini, or makes and stores the four built-in papers.
    void LoadLabelPapers(const CString& strSettingsFolder, const CString& strInstallFolder);
    // Writes the list and both indexes through a temporary file; the folder is made when it
    // is missing. "Error saving template file." and FALSE when it cannot be written.
    BOOL SaveLabelPapers(const CString& strSettingsFolder);
    // Fills the template with the built-in paper "Disc", "Jewel", "DVD" or "DVD Slim"; any
    // other name leaves it unchanged.
    static void MakeBuiltInPaper(CLabelDim* pDim, const CString& strShortName);
    // Makes the insert paper one of the case kind ("Jewel" or "DVD"), remembering the last
    // paper of each kind in the settings; saves when it changed. TRUE when it changed.
    BOOL MatchInsertPaperToCase(const CString& strCaseKind, CSettings& settings,
                                const CString& strSettingsFolder);
    // An empty list gets the built-ins; an index outside the list names the first template of
    // its kind (one is added when the list has none).
    void ValidateIndexes();

    CLabelDim* GetDiscPaper() const { return m_arrLabelPapers[m_nDiscPaper]; }
    CLabelDim* GetInsertPaper() const { return m_arrLabelPapers[m_nInsertPaper]; }
    // Deletes every template and empties the list.
    void RemoveAll();

    CLabelDimArray& m_arrLabelPapers;
    int& m_nDiscPaper;
    int& m_nInsertPaper;

private:
    BOOL ReadFile(const CString& strPath);
    int FirstOfKind(int nKind) const;       // -1 when none
    int AddBuiltIn(const char* pszShortName);
};

// The nearer of two parts that share a sheet, for a rectangle in label units. The rectangles
// of the two candidates are given by pointer (null: that part is missing). Returns 0 when the
// current part stays, 1 for the first candidate, 2 for the second; a tie goes to the second.
int PickNearestOfTwo(const RECT& rcGiven, const RECT* pFirst, const RECT* pSecond);

// The whole choice of the view's nearer part for a rectangle: on a case sheet whose paper puts
// both covers on one sheet, "Front Cover" or "Back Cover"; on the disc sheet with two discs (or
// a duplicated disc), "Disc 1" or "Disc 2". A single disc layout never ends on "Disc 2".
struct CPartPick
{
    CString strPart;                    // the part to make current; empty: the current one stays
    BOOL bDiscPositionRequest = FALSE;  // run the editor's disc-position request 4 first
};
CPartPick PickPartNearest(const RECT& rcGiven, const CString& strSheet, const CLabelDim* pInsertPaper,
                          const CString& strDiscLayout, int nDiscPosition, const CString& strCurrentPart,
                          int nSheetHeight, const RECT* (*pfnFindPart)(const char* pszName, void* pContext),
                          void* pContext);
