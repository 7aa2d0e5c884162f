#pragma once
// The document: the file commands, the reading and writing of design files (.vnt), the file
// version and the default designs. The label content itself lives in the design view; the
// document reads and writes the view's members.
#include "platform/app/Document.h"
#include "src/model/Archive.h"
#include "src/model/DesignVersion.h"
#include <optional>

class CNembraView;
class CRichChild;

// The program's own file command (Save As Default Design); the others are the framework's.
#define ID_FILE_SAVEASDEFAULT 32845

// The two texts of files from a newer program (the second is also what versions 7 to 299 get).
extern const char* const kNewerVersionMessage;
extern const char* const kNewerVersionMessageOld;

class CNembraDoc : public CDocument
{
    DECLARE_DYNCREATE(CNembraDoc)
public:
    CNembraDoc();
    ~CNembraDoc() override;

    // File commands.
    void OnFileNew();
    void OnFileOpen();
    BOOL OnFileSave();
    BOOL OnFileSaveAs();
    BOOL OnFileSaveAsDefault();

    // The framework's document.
    BOOL SaveModified() override;
    BOOL OnSaveDocument(LPCTSTR lpszPathName) override;
    // The framework's open by path (recent files, the shell): the design reader.
    BOOL OnOpenDocument(LPCTSTR lpszPathName) override;
    void DeleteContents() override;

    virtual void OpenDefaultDesign();
    BOOL OpenDesignFile(const CString& strPath);
    void OpenStartupDesign();
    void NewBlankDesign();

    // The file format. ReadDesign and WriteDesign close the file they are given.
    BOOL ReadDesign(CFile& file);
    BOOL WriteDesign(CFile& file);
    void WriteHeaders(CArchive& ar);
    void ClearHeaders();
    // Versions 1 to 6 (7 to 299 are refused); FALSE when nothing was read.
    BOOL ReadOldDesign(CArchive& ar, CFile& file);

    // The program's message box: the text, the icon kind (1 stop, 2 exclamation, 3 information),
    // the captions each followed by a back-quote; the answer 1 to 3, 2 when it was closed.
    virtual int ShowMessageBox(const CString& strText, int nIcon, const CString& strButtons);
    // The New Document dialog's answer: -1 cancel, else 10 x kind + 1 with the default design.
    virtual int RunNewDocumentDialog();

    // The view that holds the design.
    virtual CNembraView* GetNembraView();
    void SetNembraView(CNembraView* pView) { m_pView = pView; }

    // True for "Default1.vnt", "Default2.vnt", "Default1_dvd.vnt" and "Default2_dvd.vnt".
    static BOOL IsDefaultDesignName(const CString& strName);
    // The default design name of a disc layout and case kind.
    static CString DefaultDesignName(const CString& strLayout, const CString& strCaseKind);
    // A picture name from a design file is a file name of the Backgrounds folder: no folder
    // part, no "..", nothing that could reach another folder.
    static BOOL IsPlainFileName(const CString& strName);
    // Where the default design of that name is written: the labels folder + name; empty when
    // the name is not one of the four or the labels folder is not a sane absolute path.
    static CString DefaultDesignPath(const CString& strName);
    // Folder + separator + name.
    static CString JoinPath(const CString& strFolder, const CString& strName);

    int m_nFileVersion = -1;
    BOOL m_bShowPartAfterLoad = TRUE;
    CObArray m_arrProperties;
    CObArray m_arrTexts;
    BOOL m_bFallbackToDefault = TRUE;

protected:
    DECLARE_MESSAGE_MAP()

private:
    BOOL CreateAndWrite(const CString& strPath);
    // The replacement of a design that cannot be read: the fallback flag cleared, a single-disc
    // jewel design titled "Default.vnt"; FallBackToDefault then opens it.
    void PrepareFallback();
    void FallBackToDefault();
    // Opens the file and reads it as the document's design; pstrFolder, when given, remembers
    // the file's folder.
    BOOL OpenAndReadDesign(const CString& strPath, CString* pstrFolder);
    BOOL SaveDefaultIfMissing();
    // The blank design that stands in for a design that could not be read or was refused: it
    // belongs to no file, so Save asks for a name instead of writing over the file it replaced.
    void NewBlankDesignWithoutFile();
    // The design shown is not the file's (a stand-in, or read only in part): the document lets go
    // of the path, so Save asks for a name rather than write over what the file still holds.
    void DropFilePath();
    BOOL ReadOldAlbumAndPictures(CArchive& ar, CFile& file);
    BOOL ReadDesignStages(CFile& file);
    void EndReadWaitCursor();
    void RefreshAlbumFieldsAfterRead(CNembraView* pView);
    void PickCurrentPartAfterRead(CNembraView* pView);
    BOOL SetLabelsFolderForRetry();

    CNembraView* m_pView = nullptr;
    int m_nFallbackDepth = 0;            // replacements running inside one another
    std::optional<CWaitCursor>* m_pReadWait = nullptr;   // the wait cursor of the read running
};

// Reads or writes one embedded picture block of an "Image" object.
void SerializeImageData(CArchive& ar, CRichChild* pObject);
