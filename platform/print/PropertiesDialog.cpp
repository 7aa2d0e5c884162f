// The document properties dialog of a printer: orientation, paper, copies, tray, resolution,
// colour and the driver's own choices. Each control has an object name, so tests can drive it.
#include "platform/print/private/CupsPrinter.h"
#include "platform/print/Printers.h"
#include "platform/base/Cp1252.h"
#include "platform/window/Wnd.h"
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QSpinBox>
#include <QString>
#include <QVBoxLayout>
#include <QWidget>
#include <cstring>

namespace cupsprint {
namespace {

// Trimming is for display only; the keywords kept as item data stay untrimmed, since they are
// compared exactly.
QString Text(const std::string& utf8) { return QString::fromUtf8(utf8.c_str()).trimmed(); }

QComboBox* AddCombo(QFormLayout* form, const QString& label, const char* name)
{
    QComboBox* combo = new QComboBox;
    combo->setObjectName(name);
    form->addRow(label, combo);
    return combo;
}

// A value the combo does not offer leaves the selection alone, which is the first item added. So a
// device mode asking for Letter on a printer without it opens on A4 or, failing that, Custom, and
// OK then stores what is shown.
void Select(QComboBox* combo, const QVariant& data)
{
    int i = combo->findData(data);
    if (i >= 0) combo->setCurrentIndex(i);
}

} // namespace

// The device mode is read to fill the controls and written only after OK, so Cancel leaves it as
// it was. Values not offered here are replaced on OK by what the controls show.
BOOL RunPropertiesDialog(HWND hWnd, const PrinterFacts& facts, DEVMODE* p)
{
    // Owned by the caller's window when it names one, else by the active window. A destroyed
    // window is hidden at once and deleted later by the event loop, so a hidden one owns
    // nothing: the dialog on this stack would be deleted with it while it runs.
    QWidget* pOwner = nullptr;
    if (CWnd* pWnd = hWnd ? CWnd::FromHandle(hWnd) : nullptr)
        if (QWidget* w = pWnd->GetQWidget()) pOwner = w->window();
    if (!pOwner) pOwner = QApplication::activeWindow();
    QDialog dlg(pOwner && pOwner->isVisible() ? pOwner : nullptr);
    dlg.setObjectName("printerProperties");
    dlg.setWindowTitle(QString::fromUtf8(facts.strName.c_str()) + " Properties");
    QVBoxLayout* top = new QVBoxLayout(&dlg);
    QFormLayout* form = new QFormLayout;
    // The form joins the dialog's layout before any row is added, so the controls, created without
    // a parent, become the dialog's children and are deleted with it.
    top->addLayout(form);

    QComboBox* orientation = AddCombo(form, "Orientation:", "orientation");
    orientation->addItem("Portrait", DMORIENT_PORTRAIT);
    orientation->addItem("Landscape", DMORIENT_LANDSCAPE);
    Select(orientation, (int)p->dmOrientation);

    QComboBox* paper = AddCombo(form, "Paper size:", "paper");
    if (facts.bLetter) paper->addItem("Letter (8.5 x 11 in)", DMPAPER_LETTER);
    if (facts.bA4) paper->addItem("A4 (210 x 297 mm)", DMPAPER_A4);
    // Added without a condition, so the list has an entry even when the printer takes neither
    // Letter nor A4.
    paper->addItem("Custom", DMPAPER_USER);
    Select(paper, (int)p->dmPaperSize);
    QWidget* custom = new QWidget;
    QHBoxLayout* customRow = new QHBoxLayout(custom);
    customRow->setContentsMargins(0, 0, 0, 0);
    QDoubleSpinBox* width = new QDoubleSpinBox;
    QDoubleSpinBox* length = new QDoubleSpinBox;
    width->setObjectName("paperWidth");
    length->setObjectName("paperLength");
    for (QDoubleSpinBox* s : {width, length}) {
        s->setDecimals(1);
        // The device mode keeps tenths of a millimetre in a short: 3276.7 mm becomes 32767, the
        // largest value that fits. The range must be set before the value, which is clamped to it.
        s->setRange(10.0, 3276.7);
        s->setSuffix(" mm");
        customRow->addWidget(s);
    }
    // A custom width of 2159 shows as 215.9 mm. A named paper or an unset size starts from A4, 210
    // by 297.
    width->setValue(p->dmPaperSize == DMPAPER_USER && p->dmPaperWidth > 0 ? p->dmPaperWidth / 10.0 : 210.0);
    length->setValue(p->dmPaperSize == DMPAPER_USER && p->dmPaperLength > 0 ? p->dmPaperLength / 10.0 : 297.0);
    form->addRow("Width x length:", custom);
    // The size fields are only disabled for a named paper, so a typed size survives switching away
    // and back.
    auto showCustom = [&]() { custom->setEnabled(paper->currentData().toInt() == DMPAPER_USER); };
    QObject::connect(paper, QOverload<int>::of(&QComboBox::currentIndexChanged), &dlg, showCustom);
    // The paper was selected before the signal was connected, so the first state has to be set by
    // hand.
    showCustom();

    QSpinBox* copies = new QSpinBox;
    copies->setObjectName("copies");
    copies->setRange(1, facts.nMaxCopies);
    // Zero or negative counts become 1, and the spin box cuts larger ones to the printer's
    // maximum.
    copies->setValue(p->dmCopies > 0 ? p->dmCopies : 1);
    form->addRow("Copies:", copies);

    // Stays null when the printer has no trays; OK then leaves the source and its field bit
    // untouched.
    QComboBox* tray = nullptr;
    if (!facts.trays.empty()) {
        tray = AddCombo(form, "Paper source:", "tray");
        for (const Tray& t : facts.trays) tray->addItem(Text(t.strText), (int)t.wBin);
        // The field is a signed short while bins are unsigned. Bin 0x8001 reads back as -32767,
        // and the WORD cast turns it into 32769 again, the number stored with the item.
        Select(tray, (int)(WORD)p->dmDefaultSource);
    }
    QComboBox* resolution = nullptr;
    // With one resolution there is nothing to choose, so no row appears and the quality fields
    // keep their values.
    if (facts.dpiChoices.size() > 1) {
        resolution = AddCombo(form, "Resolution:", "resolution");
        for (int dpi : facts.dpiChoices) resolution->addItem(QString("%1 dpi").arg(dpi), dpi);
        Select(resolution, (int)p->dmPrintQuality);
    }
    QComboBox* color = AddCombo(form, "Colour:", "color");
    color->addItem("Colour", DMCOLOR_COLOR);
    color->addItem("Black and white", DMCOLOR_MONOCHROME);
    Select(color, (int)p->dmColor);

    CStringArray names, values;
    GetDevModeOptions(p, names, values);
    // Runs parallel to facts.options, index for index; the loop after OK relies on that.
    std::vector<QComboBox*> optionCombos;
    for (const Option& o : facts.options) {
        QComboBox* combo = AddCombo(form, Text(o.strText) + ":", ("option:" + o.strKeyword).c_str());
        for (const Choice& c : o.choices) combo->addItem(Text(c.strText), QString::fromUtf8(c.strKeyword.c_str()));
        // The driver's default holds unless the device mode names this option; if it is named
        // twice, the last entry wins.
        QString chosen = QString::fromUtf8(o.strDefault.c_str());
        for (INT_PTR i = 0; i < names.GetSize(); ++i)
            if (names[i].Std() == o.strKeyword) chosen = QString::fromUtf8(values[i].GetString());
        Select(combo, chosen);
        optionCombos.push_back(combo);
    }

    QDialogButtonBox* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    top->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dlg, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dlg, &QDialog::reject);
    if (dlg.exec() != QDialog::Accepted) return FALSE;

    p->dmOrientation = (short)orientation->currentData().toInt();
    p->dmPaperSize = (short)paper->currentData().toInt();
    if (p->dmPaperSize == DMPAPER_USER) {
        p->dmFields |= DM_PAPERWIDTH | DM_PAPERLENGTH;
        // Rounded, not truncated, because a decimal such as 215.9 has no exact binary form and its
        // product could land just under 2159.
        p->dmPaperWidth = (short)qRound(width->value() * 10);
        p->dmPaperLength = (short)qRound(length->value() * 10);
    } else {
        // Clears the bits as well as the sizes, so an earlier custom size does not linger beside a
        // named paper.
        p->dmFields &= ~(DM_PAPERWIDTH | DM_PAPERLENGTH);
        p->dmPaperWidth = p->dmPaperLength = 0;
    }
    p->dmCopies = (short)copies->value();
    if (tray && tray->currentIndex() >= 0) {
        p->dmFields |= DM_DEFAULTSOURCE;
        // The narrowing keeps the bit pattern, which the WORD cast above undoes at the next
        // opening.
        p->dmDefaultSource = (short)tray->currentData().toInt();
    }
    // The list holds one number per resolution, so both axes get the same dpi.
    if (resolution && resolution->currentIndex() >= 0)
        p->dmPrintQuality = p->dmYResolution = (short)resolution->currentData().toInt();
    p->dmColor = (short)color->currentData().toInt();
    // Only choices that differ from the driver's defaults are kept in the device mode.
    names.RemoveAll();
    values.RemoveAll();
    for (size_t i = 0; i < facts.options.size(); ++i) {
        std::string chosen = optionCombos[i]->currentData().toString().toStdString();
        // Going back to the default therefore drops the entry. The lists are rebuilt from
        // facts.options alone, so a stored name the driver does not offer is not carried over.
        if (chosen != facts.options[i].strDefault) {
            names.Add(facts.options[i].strKeyword.c_str());
            values.Add(chosen.c_str());
        }
    }
    SetDevModeOptions(p, names, values);
    return TRUE;
}

} // namespace cupsprint
