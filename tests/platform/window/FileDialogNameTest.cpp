// The file dialogs as Qt shows them, driven the way a user picks a file: names Windows-1252
// cannot spell come back as paths that reach their files, and a foreign folder opens as itself.
#include "platform/base/Cp1252.h"
#include "platform/base/File.h"
#include "platform/window/FileDialog.h"
#include "tests/support/NativeNames.h"
#include "tests/support/TestSupport.h"
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>
#include <filesystem>
#include <functional>
#include <memory>

namespace {

// Runs pick on the file dialog once it is shown. A box the dialog opens instead of closing
// (Qt's "File not found") is dismissed and the dialog cancelled, so a refusal fails the test
// rather than waiting for a user.
std::unique_ptr<QTimer> WhenTheDialogShows(std::function<void(QFileDialog&)> pick)
{
    auto timer = std::make_unique<QTimer>();
    timer->setInterval(10);
    auto picked = std::make_shared<bool>(false);
    QObject::connect(timer.get(), &QTimer::timeout, [pick, picked] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                box->done(QMessageBox::Ok);
                return;
            }
        }
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* dlg = qobject_cast<QFileDialog*>(w);
            if (!dlg || !dlg->isVisible()) continue;
            if (*picked) { dlg->reject(); return; }
            *picked = true;
            pick(*dlg);
            return;
        }
    });
    timer->start();
    return timer;
}

// Qt cannot enter a folder whose name is not UTF-8, so such a file sits in a Cyrillic folder.
std::string FolderFor(const TempDir& dir, const NativeName& n)
{
    return dir.File(n.bUtf8 ? n.stem : "\xD0\x9F\xD0\xB0\xD0\xBF\xD0\xBA\xD0\xB0");   // Папка
}

// The file as the dialog lists it; for bytes that are not UTF-8 that is not its name.
QString AsListed(const std::string& native) { return QFile::decodeName(QByteArray::fromStdString(native)); }

class DialogForeignName : public ::testing::TestWithParam<NativeName> {};

TEST_P(DialogForeignName, OpenGivesAPathToTheChosenFile)
{
    TempDir dir;
    const std::string stem = GetParam().stem;
    const std::string folder = FolderFor(dir, GetParam());
    const std::string file = folder + "/" + stem + ".vnt";
    std::filesystem::create_directories(folder);
    WriteFileBytes(file, {'v', 'n', 't'});
    const CString initial = NameFromNative(folder);

    QString shownFolder;
    auto driver = WhenTheDialogShows([&](QFileDialog& dlg) {
        shownFolder = dlg.directory().absolutePath();
        dlg.selectFile(AsListed(file));
        QMetaObject::invokeMethod(&dlg, "accept", Qt::QueuedConnection);
    });
    CFileDialog dlg(TRUE, "vnt", nullptr, OFN_HIDEREADONLY, "Vintrello (*.vnt)|*.vnt||");
    dlg.m_ofn.lpstrInitialDir = initial;
    ASSERT_EQ(IDOK, dlg.DoModal());
    EXPECT_EQ(AsListed(folder), shownFolder);
    EXPECT_EQ(NameFromNative(file), dlg.GetPathName());
    EXPECT_EQ(NameFromNative(stem + ".vnt"), dlg.GetFileName());
    EXPECT_EQ(NameFromNative(stem), dlg.GetFileTitle());
    CFile f(dlg.GetPathName(), CFile::modeRead);
    EXPECT_EQ(3u, f.GetLength());
}

TEST_P(DialogForeignName, SavingOverAListedFileNamesThatFile)
{
    TempDir dir;
    const std::string folder = FolderFor(dir, GetParam());
    const std::string file = folder + "/" + GetParam().stem + ".vnt";
    std::filesystem::create_directories(folder);
    WriteFileBytes(file, {'o', 'l', 'd'});
    auto driver = WhenTheDialogShows([&](QFileDialog& dlg) {
        dlg.selectFile(AsListed(file));
        QMetaObject::invokeMethod(&dlg, "accept", Qt::QueuedConnection);
    });
    CFileDialog dlg(FALSE, "vnt", nullptr, OFN_HIDEREADONLY, "Vintrello (*.vnt)|*.vnt||");
    const CString initial = NameFromNative(folder);
    dlg.m_ofn.lpstrInitialDir = initial;
    ASSERT_EQ(IDOK, dlg.DoModal());
    EXPECT_EQ(NameFromNative(file), dlg.GetPathName());
    CAtomicFile f;
    ASSERT_TRUE(f.Open(dlg.GetPathName()));
    f.Write("new", 3);
    f.Commit();
    EXPECT_EQ(ReadFileBytes(file), (std::vector<uint8_t>{'n', 'e', 'w'}));
}

TEST_P(DialogForeignName, SaveGivesATypedNameInTheFolder)
{
    TempDir dir;
    const std::string folder = FolderFor(dir, GetParam());
    std::filesystem::create_directories(folder);
    const std::string typed = "\xD0\x9D\xD0\xBE\xD0\xB2\xD1\x8B\xD0\xB9 \xF0\x9F\x8E\xB5";   // Новый 🎵
    auto driver = WhenTheDialogShows([&](QFileDialog& dlg) {
        dlg.selectFile(QString::fromUtf8(typed.c_str()));
        QMetaObject::invokeMethod(&dlg, "accept", Qt::QueuedConnection);
    });
    CFileDialog dlg(FALSE, "vnt", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, "Vintrello (*.vnt)|*.vnt||");
    const CString initial = NameFromNative(folder);
    dlg.m_ofn.lpstrInitialDir = initial;
    ASSERT_EQ(IDOK, dlg.DoModal());
    EXPECT_EQ(NameFromNative(folder + "/" + typed + ".vnt"), dlg.GetPathName());
}

INSTANTIATE_TEST_SUITE_P(Foreign, DialogForeignName, ::testing::ValuesIn(ForeignNames()),
    [](const auto& info) { return std::string(info.param.pszWhat); });

// The filter a dialog opens with, by its index counted from 1, and the one the user leaves chosen.
struct FilterCase { DWORD nIndex; const char* pszShown; };
void PrintTo(const FilterCase& c, std::ostream* os) { *os << "filter index " << c.nIndex << " shows " << c.pszShown; }

const char kImageFilters[] = "Bitmap File (*.bmp)|*.bmp|PNG File (*.png)|*.png|TIFF File (*.tif)|*.tif||";

class DialogFilterIndex : public ::testing::TestWithParam<FilterCase> {};

TEST_P(DialogFilterIndex, OpensOnTheIndexedFilterAndReportsTheChosenOne)
{
    TempDir dir;
    QString shown;
    auto driver = WhenTheDialogShows([&](QFileDialog& dlg) {
        shown = dlg.selectedNameFilter();
        dlg.selectNameFilter("TIFF File (*.tif)");
        dlg.selectFile(QString::fromStdString(dir.File("cover.tif")));
        QMetaObject::invokeMethod(&dlg, "accept", Qt::QueuedConnection);
    });
    CFileDialog dlg(FALSE, nullptr, "Untitled.png", OFN_HIDEREADONLY, kImageFilters);
    dlg.m_ofn.nFilterIndex = GetParam().nIndex;
    ASSERT_EQ(IDOK, dlg.DoModal());
    EXPECT_EQ(QString(GetParam().pszShown), shown);
    EXPECT_EQ(3u, dlg.m_ofn.nFilterIndex);
}

INSTANTIATE_TEST_SUITE_P(Indexes, DialogFilterIndex, ::testing::Values(
    FilterCase{2, "PNG File (*.png)"},
    FilterCase{1, "Bitmap File (*.bmp)"},
    FilterCase{0, "Bitmap File (*.bmp)"},           // no index: the first
    FilterCase{4, "Bitmap File (*.bmp)"}),          // past the last: the first
    [](const auto& info) { return "Index" + std::to_string(info.param.nIndex); });

} // namespace
