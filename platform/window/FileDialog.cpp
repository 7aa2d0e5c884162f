/*
 * Shows Qt's file dialog for an open or save request and turns the choice into a path the program
 * can use. DoModal records the initial folder, then takes a queued answer if there is one;
 * otherwise it builds the Qt dialog from the stored settings. The chosen path goes through
 * PathFromDialog, and the name, extension and title are cut from it on request. The answer queue
 * and the recorded folder are static, so the dialogs of the process share them.
 */
#include "platform/window/FileDialog.h"
#include "platform/base/Cp1252.h"
#include "platform/base/File.h"
#include "platform/base/private/QtString.h"
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>
#include <dirent.h>

namespace {
std::deque<std::pair<INT_PTR, CString>>& Answers()
{
    static std::deque<std::pair<INT_PTR, CString>> answers;
    return answers;
}
CString& LastInitialDir()
{
    static CString dir;
    return dir;
}

// "Name (*.a;*.b)|*.a;*.b|Other|*.x||" as Qt's ";;"-separated name filters.
QString ToQtFilter(const CString& strFilter)
{
    // Names and patterns alternate. "Text (*.a;*.b)|*.a;*.b||" splits into four parts: the first
    // two give "Text (*.a *.b)", and the empty third ends the loop.
    QStringList parts = ToQString(strFilter).split('|');
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].isEmpty()) break;
        QString patterns = parts[i + 1];
        patterns.replace(';', ' ');
        QString name = parts[i];
        // Qt reads the patterns from the parentheses; give it the real ones.
        int open = name.indexOf('(');
        if (open >= 0) name = name.left(open).trimmed();
        filters << name + " (" + patterns + ")";
    }
    return filters.join(";;");
}
// The path Qt gave, as the program's file name. Qt shows a byte that is not UTF-8 as U+FFFD
// and cannot name that file again, so such a name is looked up among its folder's entries
// by the way Qt shows them.
CString PathFromDialog(const QString& path)
{
    CString direct = FromQStringName(path);
    // A name may really contain U+FFFD, so a path that exists as given is taken without a search.
    if (!path.contains(QChar(0xFFFD)) || CFile::Exists(direct)) return direct;
    QFileInfo fi(path);
    // Ends the recursion at the root or at a path without a file name.
    if (fi.fileName().isEmpty() || fi.path() == path) return direct;
    // A parent folder can have an unreadable name too, so it is resolved first, up the path.
    CString folder = PathFromDialog(fi.path());
    DIR* dir = opendir(NameToNative(folder).c_str());
    if (!dir) return direct;
    CString found = direct;
    while (struct dirent* e = readdir(dir)) {
        // Two entries can look alike once decoded; the first one readdir gives is taken.
        if (QFile::decodeName(e->d_name) == fi.fileName()) {
            found = folder + (folder.Right(1) == "/" ? "" : "/") + NameFromNative(e->d_name);
            break;
        }
    }
    closedir(dir);
    return found;
}

// Qt's dialog refuses to open a file it cannot name; the program can, once the name is found.
class CQtFileDialog : public QFileDialog
{
public:
    using QFileDialog::QFileDialog;
    void accept() override
    {
        const QStringList files = selectedFiles();
        // Steps in only for opening a single file that Qt cannot find but the resolved name can.
        // QDialog::accept then closes the dialog without QFileDialog's own existence check.
        if (acceptMode() == AcceptOpen && files.size() == 1 && !QFileInfo::exists(files.first()) &&
            CFile::Exists(PathFromDialog(files.first()))) {
            QDialog::accept();
            return;
        }
        QFileDialog::accept();
    }
};
} // namespace

CFileDialog::CFileDialog(BOOL bOpenFileDialog, const char* lpszDefExt, const char* lpszFileName,
                         DWORD dwFlags, const char* lpszFilter, CWnd* pParentWnd)
    : m_bOpen(bOpenFileDialog), m_strDefExt(lpszDefExt), m_strFileName(lpszFileName),
      m_strFilter(lpszFilter), m_pParent(pParentWnd)
{
    m_ofn.Flags = dwFlags;
}

INT_PTR CFileDialog::DoModal()
{
    // Recorded before the queue is looked at, so it is kept for queued answers as well.
    LastInitialDir() = m_ofn.lpstrInitialDir ? m_ofn.lpstrInitialDir : "";
    if (!Answers().empty()) {
        auto answer = Answers().front();
        Answers().pop_front();
        m_strPath = answer.first == IDOK ? answer.second : CString();
        return answer.first;
    }
    QString dir = m_ofn.lpstrInitialDir ? ToQString(m_ofn.lpstrInitialDir) : QString();
    QString start = dir;
    if (!m_strFileName.IsEmpty())
        start = dir.isEmpty() ? ToQString(m_strFileName) : QDir(dir).filePath(ToQString(m_strFileName));
    // Split back into a list so that a filter's place matches nFilterIndex; without filters the
    // list is empty.
    const QStringList filters = ToQtFilter(m_strFilter).split(";;", Qt::SkipEmptyParts);
    CQtFileDialog dlg(nullptr, m_ofn.lpstrTitle ? ToQString(m_ofn.lpstrTitle) : QString(), start,
                    filters.join(";;"));
    // The index counts from 1, so 2 picks filters[1]. Outside the range no filter is selected
    // here.
    if (m_ofn.nFilterIndex >= 1 && m_ofn.nFilterIndex <= (DWORD)filters.size())
        dlg.selectNameFilter(filters[(int)m_ofn.nFilterIndex - 1]);
    dlg.setAcceptMode(m_bOpen ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dlg.setFileMode(m_bOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    // The flag is turned round: Qt asks before overwriting unless told not to.
    dlg.setOption(QFileDialog::DontConfirmOverwrite, !(m_ofn.Flags & OFN_OVERWRITEPROMPT));
    if (!m_strDefExt.IsEmpty())
        dlg.setDefaultSuffix(ToQString(m_strDefExt));
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return IDCANCEL;
    m_strPath = PathFromDialog(QDir::toNativeSeparators(dlg.selectedFiles().first()));
    const int nChosen = (int)filters.indexOf(dlg.selectedNameFilter());
    // The user's choice goes back counted from 1; a filter not found in the list leaves the old
    // index.
    if (nChosen >= 0) m_ofn.nFilterIndex = (DWORD)nChosen + 1;
    return IDOK;
}

CString CFileDialog::GetFileName() const
{
    int n = m_strPath.ReverseFind('/');
    int b = m_strPath.ReverseFind('\\');
    // The later of the two kinds of separator counts. With neither, n is -1 and Mid(0) returns the
    // whole path.
    if (b > n) n = b;
    return m_strPath.Mid(n + 1);
}

CString CFileDialog::GetFileExt() const
{
    CString name = GetFileName();
    int dot = name.ReverseFind('.');
    // Only the last point counts: "a.tar.gz" gives "gz" here and "a.tar" as the title. Without a
    // point the extension is empty.
    return dot < 0 ? CString() : name.Mid(dot + 1);
}

CString CFileDialog::GetFileTitle() const
{
    CString name = GetFileName();
    int dot = name.ReverseFind('.');
    return dot < 0 ? name : name.Left(dot);
}

void CFileDialog::QueueAnswerForTesting(INT_PTR nResult, const CString& strPath)
{
    Answers().push_back({nResult, strPath});
}

void CFileDialog::ClearAnswersForTesting() { Answers().clear(); }
CString CFileDialog::LastInitialDirForTesting() { return LastInitialDir(); }
