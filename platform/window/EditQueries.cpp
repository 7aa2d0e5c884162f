// The edit's selection, line and position queries. Positions are indexes into the window
// text, in which a multi-line edit's line break counts as the two characters "\r\n"; lines are
// the lines the edit shows, wrapped ones counted.
#include "platform/window/private/ControlDefaults.h"
#include "platform/base/private/QtString.h"
#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextLayout>
#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// One shown line: the window-text index where it starts and its number of characters, the line
// break left out.
struct EditLine { int nStart; int nLength; };

// Walks the document's blocks while nIndex keeps the matching window-text index. Unwrapped text
// "ab\r\ncd" gives {0, 2} and {4, 2}. The lines come in rising order of start, which LineOfIndex
// relies on.
std::vector<EditLine> ShownLines(QPlainTextEdit* e)
{
    std::vector<EditLine> out;
    int nIndex = 0;
    const bool bWrap = e->lineWrapMode() != QPlainTextEdit::NoWrap;
    for (QTextBlock blk = e->document()->begin(); blk.isValid(); blk = blk.next()) {
        // A block's length counts its separator, so one is taken off to get the text alone.
        const int nLen = blk.length() - 1;
        QTextLayout* pLayout = blk.layout();
        // A layout not yet made has no lines; such a block goes to the other branch and counts as
        // one line.
        if (bWrap && pLayout && pLayout->lineCount() > 1) {
            for (int i = 0; i < pLayout->lineCount(); i++) {
                const QTextLine l = pLayout->lineAt(i);
                // textStart counts from the block's start, so nIndex is added. The minimum keeps
                // the last wrapped line from reaching past the block's text.
                out.push_back({nIndex + l.textStart(), std::min(l.textLength(), nLen - l.textStart())});
            }
        } else {
            out.push_back({nIndex, nLen});
        }
        // The document has one separator between blocks where the window text has two characters.
        nIndex += nLen + 2;
    }
    // Callers take back() or an element by line number, so the list must hold at least one line.
    if (out.empty()) out.push_back({0, 0});
    return out;
}

// The document position of a window-text index; an index inside a "\r\n" is its line's end.
int PosFromIndex(QPlainTextEdit* e, int nIndex)
{
    // nAt is the window-text index at which the current block starts.
    int nAt = 0;
    QTextBlock blk = e->document()->begin();
    for (; blk.isValid(); blk = blk.next()) {
        const int nLen = blk.length() - 1;
        // An index below zero gives the start of the document.
        if (nIndex <= nAt + nLen) return blk.position() + std::max(0, nIndex - nAt);
        // In "ab\r\ncd", index 3 lies between the two break characters: it is above 2 but below 4,
        // so it gives position 2. Index 4 goes on to the next block and gives position 3.
        if (nIndex < nAt + nLen + 2) return blk.position() + nLen;
        nAt += nLen + 2;
    }
    // Past the last block the end position is used; characterCount includes a final separator,
    // hence the 1 taken off.
    return std::max(0, e->document()->characterCount() - 1);
}

// The way back from PosFromIndex: each block break before the position is one character longer in
// the window text, so the block number is added. Position 3 in "ab\ncd" is in block 1 and gives
// index 4.
int IndexFromPos(QPlainTextEdit* e, int nPos)
{
    return nPos + e->document()->findBlock(nPos).blockNumber();
}

// Takes the last line that starts at or before the index. An index inside a line break thus
// belongs to the line it ends, and one past the text to the last line.
int LineOfIndex(const std::vector<EditLine>& lines, int nIndex)
{
    int n = 0;
    for (size_t i = 0; i < lines.size(); i++)
        if (lines[i].nStart <= nIndex) n = (int)i;
    return n;
}

// Gives the selection with the lower end first, so which end holds the caret is not told. Without
// a selection both are the caret's index; QLineEdit reports -1 as selectionStart then, hence the
// test.
void GetSelection(QWidget* w, int& nStart, int& nEnd)
{
    if (auto* line = qobject_cast<QLineEdit*>(w)) {
        nStart = line->hasSelectedText() ? line->selectionStart() : line->cursorPosition();
        nEnd = line->hasSelectedText() ? line->selectionEnd() : nStart;
    } else if (auto* multi = qobject_cast<QPlainTextEdit*>(w)) {
        nStart = IndexFromPos(multi, multi->textCursor().selectionStart());
        nEnd = IndexFromPos(multi, multi->textCursor().selectionEnd());
    }
}

// For a multi-line edit the end of the last shown line is the length with each break counted as
// two. The widget must be one of the two edit kinds, which EditQueryDefault checks before it
// calls.
int TextLength(QWidget* w)
{
    if (auto* line = qobject_cast<QLineEdit*>(w)) return (int)line->text().length();
    auto* multi = qobject_cast<QPlainTextEdit*>(w);
    const std::vector<EditLine> lines = ShownLines(multi);
    return lines.back().nStart + lines.back().nLength;
}

// The top left of a character in client coordinates; past the end, the point after the text.
QPoint CharPoint(QWidget* w, int nIndex)
{
    if (auto* multi = qobject_cast<QPlainTextEdit*>(w)) {
        // A separate cursor on the document leaves the edit's own caret and selection alone.
        QTextCursor c(multi->document());
        c.setPosition(PosFromIndex(multi, nIndex));
        // cursorRect is in viewport coordinates; the mapping adds the viewport's offset inside the
        // edit.
        return multi->viewport()->mapTo(multi, multi->cursorRect(c).topLeft());
    }
    // A line edit tells where its caret is drawn; the caret visits the index and goes back.
    auto* line = qobject_cast<QLineEdit*>(w);
    const int nSelStart = line->selectionStart(), nSelLen = (int)line->selectedText().length();
    const int nCursor = line->cursorPosition();
    // Blocked signals keep listeners from seeing the caret's short trip as a change of cursor or
    // selection.
    const bool bBlocked = line->blockSignals(true);
    line->setCursorPosition(std::clamp(nIndex, 0, (int)line->text().length()));
    const QRect rc = line->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    // Restores the caret's side as well as the range: a negative length puts the caret at the
    // lower end. With 2 to 5 selected and the caret at 2, the call is setSelection(5, -3).
    if (nSelLen > 0) line->setSelection(nSelStart == nCursor ? nSelStart + nSelLen : nSelStart,
                                        nSelStart == nCursor ? -nSelLen : nSelLen);
    else line->setCursorPosition(nCursor);
    line->blockSignals(bBlocked);
    // The rectangle is the caret's, centred on the caret's x.
    return QPoint(rc.left() + rc.width() / 2, rc.top());
}

// Turns a mouse message into a Qt event and sends it to the edit. Returns false for a message it
// does not know, which EditQueryDefault passes on as not handled.
bool MouseInput(CWndBridge* b, UINT message, WPARAM wParam, LPARAM lParam)
{
    QEvent::Type type = QEvent::MouseMove;
    Qt::MouseButton button = Qt::NoButton;
    switch (message) {
    case WM_MOUSEMOVE: break;
    case WM_LBUTTONDOWN: type = QEvent::MouseButtonPress; button = Qt::LeftButton; break;
    case WM_LBUTTONUP: type = QEvent::MouseButtonRelease; button = Qt::LeftButton; break;
    case WM_LBUTTONDBLCLK: type = QEvent::MouseButtonDblClick; button = Qt::LeftButton; break;
    case WM_RBUTTONDOWN: type = QEvent::MouseButtonPress; button = Qt::RightButton; break;
    case WM_RBUTTONUP: type = QEvent::MouseButtonRelease; button = Qt::RightButton; break;
    default: return false;
    }
    QWidget* w = b->Widget();
    QWidget* target = w;
    // QPlainTextEdit takes mouse input through its viewport, so the event goes there and the point
    // is mapped to the viewport's coordinates.
    if (auto* multi = qobject_cast<QPlainTextEdit*>(w)) target = multi->viewport();
    // The casts to short keep the sign: a low word of 0xFFFF is x = -1, as in a drag left of the
    // edit, not 65535.
    const QPoint pt((short)LOWORD((DWORD)lParam), (short)HIWORD((DWORD)lParam));
    const QPointF local = target->mapFrom(w, pt);
    Qt::MouseButtons buttons;
    if (wParam & MK_LBUTTON) buttons |= Qt::LeftButton;
    if (wParam & MK_RBUTTON) buttons |= Qt::RightButton;
    if (wParam & MK_MBUTTON) buttons |= Qt::MiddleButton;
    Qt::KeyboardModifiers mods;
    if (wParam & MK_SHIFT) mods |= Qt::ShiftModifier;
    if (wParam & MK_CONTROL) mods |= Qt::ControlModifier;
    QMouseEvent ev(type, local, target->mapToGlobal(local), button, buttons, mods);
    // The edit's own handling, not a second round of messages.
    b->m_nInDefault++;
    QCoreApplication::sendEvent(target, &ev);
    b->m_nInDefault--;
    return true;
}

} // namespace

// Answers the edit messages for both kinds of edit and gives the rest to MouseInput. True means
// handled. EM_SETSEL, EM_REPLACESEL and the mouse messages leave *pResult as the caller set it.
bool EditQueryDefault(CWndBridge* b, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    QWidget* w = b->Widget();
    auto* line = qobject_cast<QLineEdit*>(w);
    auto* multi = qobject_cast<QPlainTextEdit*>(w);
    if (!line && !multi) return false;
    // The signed form lets -1 passed in wParam be tested as a negative number.
    const int nIndexArg = (int)(INT_PTR)wParam;
    switch (message) {
    case EM_GETSEL: {
        int s = 0, e = 0;
        GetSelection(w, s, e);
        // Both pointers are optional. The packed result keeps 16 bits of each end, so ends above
        // 65535 come whole only through the pointers.
        if (wParam) *(DWORD*)wParam = (DWORD)s;
        if (lParam) *(DWORD*)lParam = (DWORD)e;
        *pResult = MAKELONG((WORD)s, (WORD)e);
        return true;
    }
    case EM_SETSEL: {
        // -1 as the start keeps the caret and drops the selection; -1 as the end is the text's end.
        const int nLen = TextLength(w);
        int nStart = nIndexArg, nEnd = (int)lParam;
        if (nStart < 0) {
            // GetSelection fills both ends, then the end is set to the start, so the selection
            // collapses to its lower end.
            GetSelection(w, nStart, nEnd);
            nEnd = nStart;
        }
        nStart = std::min(nStart, nLen);
        // With 10 characters, a start of 4 with an end of -1 or 99 selects 4 to 10.
        nEnd = nEnd < 0 ? nLen : std::min(nEnd, nLen);
        if (line) line->setSelection(nStart, nEnd - nStart);
        if (multi) {
            QTextCursor c = multi->textCursor();
            // The first call sets anchor and caret together; the second moves the caret alone.
            // textCursor returns a copy, so setTextCursor is needed to apply it.
            c.setPosition(PosFromIndex(multi, nStart));
            c.setPosition(PosFromIndex(multi, nEnd), QTextCursor::KeepAnchor);
            multi->setTextCursor(c);
        }
        return true;
    }
    case EM_REPLACESEL: {
        const QString text = ToQString(lParam ? (const char*)lParam : "");
        if (line) line->insert(text);
        // Inserting replaces the selection. The cursor copy edits the document directly, and
        // "\r\n" is turned into the single break the document uses.
        if (multi) multi->textCursor().insertText(QString(text).replace("\r\n", "\n"));
        return true;
    }
    case EM_SCROLLCARET:
        if (multi) multi->ensureCursorVisible();
        *pResult = TRUE;
        return true;
    case EM_LINEFROMCHAR: case EM_LINEINDEX: case EM_LINELENGTH: case EM_GETLINE: {
        // A line edit counts as one line starting at 0, so the four line messages share the code
        // below.
        const std::vector<EditLine> lines = multi ? ShownLines(multi)
                                                  : std::vector<EditLine>{{0, (int)line->text().length()}};
        int s = 0, e = 0;
        GetSelection(w, s, e);
        // The caret's line is judged by the selection's lower end; it is the default when the
        // argument is negative.
        const int nCaretLine = LineOfIndex(lines, s);
        if (message == EM_LINEFROMCHAR) {
            *pResult = nIndexArg < 0 ? nCaretLine : LineOfIndex(lines, nIndexArg);
        } else if (message == EM_LINEINDEX) {
            const int nLine = nIndexArg < 0 ? nCaretLine : nIndexArg;
            *pResult = nLine < (int)lines.size() ? lines[(size_t)nLine].nStart : -1;
        } else if (message == EM_LINELENGTH) {
            *pResult = lines[(size_t)(nIndexArg < 0 ? nCaretLine : LineOfIndex(lines, nIndexArg))].nLength;
        } else {
            // The buffer's first WORD gives its size in characters; no terminating NUL is added.
            *pResult = 0;
            char* buf = (char*)lParam;
            if (!buf || nIndexArg < 0 || nIndexArg >= (int)lines.size()) return true;
            WORD nMax = 0;
            // The size must be read before the copy, which overwrites the same bytes; memcpy needs
            // no WORD alignment of the buffer.
            std::memcpy(&nMax, buf, sizeof(nMax));
            CString text;
            // The breaks are widened to "\r\n" so that nStart, which counts them as two, points at
            // the right character.
            text = line ? FromQString(line->text()) : FromQString(multi->toPlainText().replace("\n", "\r\n"));
            const EditLine& l = lines[(size_t)nIndexArg];
            const int n = std::min(l.nLength, (int)nMax);
            if (n > 0) std::memcpy(buf, text.GetString() + l.nStart, (size_t)n);
            *pResult = n;
        }
        return true;
    }
    case EM_POSFROMCHAR: {
        // A negative index is taken as 0; CharPoint limits one past the end.
        const QPoint pt = CharPoint(w, std::max(0, nIndexArg));
        *pResult = MAKELONG((WORD)(short)pt.x(), (WORD)(short)pt.y());
        return true;
    }
    case EM_CHARFROMPOS: {
        const QPoint pt((short)LOWORD((DWORD)lParam), (short)HIWORD((DWORD)lParam));
        int nIndex = 0, nLine = 0;
        if (line) {
            nIndex = line->cursorPositionAt(pt);
        } else {
            // The point goes from client to viewport coordinates, the reverse of CharPoint's
            // mapping, and the position found becomes a window-text index.
            nIndex = IndexFromPos(multi, multi->cursorForPosition(multi->viewport()->mapFrom(multi, pt)).position());
            nLine = LineOfIndex(ShownLines(multi), nIndex);
        }
        *pResult = MAKELONG((WORD)nIndex, (WORD)nLine);
        return true;
    }
    default:
        return MouseInput(b, message, wParam, lParam);
    }
}
