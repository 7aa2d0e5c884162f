#pragma once
// A document and view pair over temporary labels and program folders, for the design-file
// tests: messages and questions are recorded, answers queued.
#include "platform/base/CRuntime.h"
#include "platform/base/File.h"
#include "platform/image/XImage.h"
#include "platform/window/Cursor.h"
#include "platform/window/FileDialog.h"
#include "src/core/MessageDlg.h"
#include "src/core/NembraApp.h"
#include "src/model/NembraDoc.h"
#include "src/view/NembraView.h"
#include "tests/support/QuietMessageBoxes.h"
#include "tests/support/TestSupport.h"
#include "tests/support/ViewMessageLog.h"
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using DesignBytes = std::vector<BYTE>;

class CTestDoc : public CNembraDoc
{
public:
    int ShowMessageBox(const CString& strText, int nIcon, const CString& strButtons) override
    {
        m_boxes.push_back(strText.Std());
        m_waitAtBox.push_back(AfxIsWaitCursor() != FALSE);
        if (m_answers.empty()) return 1;
        int n = m_answers.front();
        m_answers.pop_front();
        return n;
    }
    int RunNewDocumentDialog() override { return m_nNewDialogAnswer; }

    std::vector<std::string> m_boxes;
    std::vector<bool> m_waitAtBox;       // whether the wait cursor was on as each box showed
    std::deque<int> m_answers;
    int m_nNewDialogAnswer = -1;
};

class DesignFixture
{
public:
    DesignFixture()
        : m_savedSettings(theApp.m_settings), m_strSavedInstall(theApp.m_strInstallFolder),
          m_strSavedSettingsFolder(theApp.m_strSettingsFolder),
          m_strSavedDocuments(theApp.m_strDocumentsFolder), m_bSavedVista(theApp.m_bVista)
    {
        m_labels = m_dir.File("labels");
        m_program = m_dir.File("program");
        std::filesystem::create_directories(m_labels);
        std::filesystem::create_directories(m_program + "/Backgrounds");
        theApp.m_settings.m_strLabelsFolder = m_labels.c_str();
        theApp.m_settings.m_strLastOpenFolder.Empty();
        theApp.m_settings.m_strLastSaveFolder.Empty();
        theApp.m_settings.m_nDiscPosition = 1;
        theApp.m_strInstallFolder = m_program.c_str();
        theApp.m_strSettingsFolder = m_dir.File("settings").c_str();
        theApp.m_strDocumentsFolder = m_dir.File("documents").c_str();
        theApp.m_bVista = FALSE;
        m_view = std::make_unique<CNembraView>();
        m_log = std::make_unique<ViewMessageLog>(*m_view);
        m_doc = std::make_unique<CTestDoc>();
        m_doc->SetNembraView(m_view.get());
        CFileDialog::ClearAnswersForTesting();
        CAtomicFile::FailWritesAfterForTesting(-1);
        // The view's messages for the user come in the program's message box: each is noted
        // and answered at once.
        CDialog::SetModalHookForTesting([this](CDialog* pDlg) {
            if (auto* pBox = dynamic_cast<CMessageDlg*>(pDlg)) {
                CString strText;
                pBox->m_editText.GetWindowText(strText);
                m_programBoxes.push_back(strText.Std());
            }
            pDlg->EndDialog(1);
        });
    }
    ~DesignFixture()
    {
        CDialog::SetModalHookForTesting(nullptr);
        CAtomicFile::FailWritesAfterForTesting(-1);
        CFileDialog::ClearAnswersForTesting();
        theApp.m_settings = m_savedSettings;
        theApp.m_strInstallFolder = m_strSavedInstall;
        theApp.m_strSettingsFolder = m_strSavedSettingsFolder;
        theApp.m_strDocumentsFolder = m_strSavedDocuments;
        theApp.m_bVista = m_bSavedVista;
    }

    // A blank single-disc jewel design in the view.
    void Blank()
    {
        m_view->m_strDiscLayout = "Single";
        m_view->m_strCaseKind = "Jewel";
        m_doc->NewBlankDesign();
    }

    // An "Image" object with a picture decoded from a fixture as the program loads one.
    CRichChild* AddPicture(const char* pszName, const std::string& strPath)
    {
        auto* p = new CRichChild;
        p->m_strName = pszName;
        p->m_strType = "Image";
        p->m_strPage = "2";
        p->m_strPart = "Front Cover";
        p->Width(1000);
        p->Height(1000);
        auto pImage = std::make_shared<CxImage>(strPath.c_str(), CNembraApp::GetImageFormat(strPath.c_str()));
        p->m_pImage = pImage;
        m_view->LoadObjectImage(p, strPath.c_str());
        m_view->m_arrObjects.Add(p);
        return p;
    }

    DesignBytes WriteToBytes()
    {
        std::string path = m_dir.File("out.vnt");
        CAtomicFile f;
        if (!f.Open(path.c_str())) return {};
        if (!m_doc->WriteDesign(f)) return {};
        auto v = ReadFileBytes(path);
        return DesignBytes(v.begin(), v.end());
    }

    BOOL ReadFromBytes(const DesignBytes& bytes, const char* pszName = "design.vnt")
    {
        std::string path = m_dir.File(pszName);
        WriteFileBytes(path, std::vector<uint8_t>(bytes.begin(), bytes.end()));
        return m_doc->OpenDesignFile(path.c_str());
    }

    // A default design in the labels folder that carries a marker object.
    void PutMarkedDefault(const char* pszName = "Default1.vnt")
    {
        CNembraView view;
        CTestDoc doc;
        doc.SetNembraView(&view);
        view.m_strDiscLayout = "Single";
        view.m_strCaseKind = "Jewel";
        doc.NewBlankDesign();
        auto* marker = new CRichChild;
        marker->m_strName = "Marker";
        marker->m_strType = "Text";
        marker->m_strPage = "1";
        marker->m_strPart = "Disc 1";
        view.m_arrObjects.Add(marker);
        CAtomicFile f;
        f.Open((m_labels + "/" + pszName).c_str());
        doc.WriteDesign(f);
        SetActiveLabelView(m_view.get());
    }

    std::string LastMessage() const { return m_log->LastMessage(); }

    // The application's fields the fixture sets, put back when it goes.
    CSettings m_savedSettings;
    CString m_strSavedInstall, m_strSavedSettingsFolder, m_strSavedDocuments;
    BOOL m_bSavedVista;

    std::vector<std::string> m_programBoxes;   // texts shown in the program's message box
    TempDir m_dir;
    std::string m_labels;
    std::string m_program;
    std::unique_ptr<CNembraView> m_view;
    std::unique_ptr<ViewMessageLog> m_log;      // what m_view says, while the fixture lives
    std::unique_ptr<CTestDoc> m_doc;
};

// The offset of the version (the schema written with the "CText" class record).
inline size_t VersionOffset(const DesignBytes& bytes)
{
    static const char kName[] = "\x05\x00" "CText";
    for (size_t i = 2; i + 7 <= bytes.size(); ++i)
        if (std::equal(kName, kName + 7, bytes.begin() + (long)i))
            return i - 2;
    return 0;
}

inline void SetVersion(DesignBytes& bytes, int nVersion)
{
    size_t at = VersionOffset(bytes);
    bytes[at] = (BYTE)(nVersion & 0xFF);
    bytes[at + 1] = (BYTE)((nVersion >> 8) & 0xFF);
}
