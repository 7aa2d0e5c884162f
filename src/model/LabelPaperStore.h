#pragma once
// The program's list of label-paper templates with the two papers in use (the disc sheet's
// and the case inserts'), kept in labels.ini: read from the settings folder, else the program
// folder, written to the settings folder only. Both indexes always name a template of the list.
#include "src/model/LabelDim.h"
#include "platform/base/Collections.h"

class CSettings;

class CLabelPaperStore
{
public:
    CLabelPaperStore() = default;
    ~CLabelPaperStore();
    CLabelPaperStore(const CLabelPaperStore&) = delete;
    CLabelPaperStore& operator=(const CLabelPaperStore&) = delete;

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
    void RemoveAll();

    CTypedPtrArray<CObArray, CLabelDim*> m_arrLabelPapers;
    int m_nDiscPaper = 0;
    int m_nInsertPaper = 1;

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
