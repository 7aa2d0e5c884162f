// Track lists: the split into tracks and columns, the table layout and the running-text
// layouts in one or two columns, with track-wrap and the free band around a disc's hole.
#include "src/view/NembraView.h"
#include "src/core/ShowError.h"
#include <algorithm>
#include <vector>

// Walks the text once and closes a cell at each end mark; the third mark completes a track. With
// marks at 3, 5 and 10 the number is 0..3, the name 4..5 and the time 6..10.
void CNembraView::SplitTracks(CRichChild* pObject)
{
    try {
        // The boxes go with the cells, since both were made for the text as it was.
        if (!pObject->m_arrTrackColumns.IsEmpty()) {
            pObject->m_arrTrackColumns.RemoveAll();
            pObject->m_arrCharRects.RemoveAll();
            pObject->m_arrCharRects2.RemoveAll();
        }
        CTrackColumns track;
        int nColumn = 0, nStart = 0;
        for (INT_PTR i = 0; i < pObject->m_arrText.GetSize(); ++i) {
            const CString& s = pObject->m_arrText[i];
            if (s.IsEmpty() || s[0] != TEXT_END_MARK) continue;
            // Addresses the first and end field of the current column, so one pair of assignments
            // serves all three.
            int* apField[3][2] = {{&track.nNumberFirst, &track.nNumberEnd},
                                  {&track.nNameFirst, &track.nNameEnd},
                                  {&track.nTimeFirst, &track.nTimeEnd}};
            *apField[nColumn][0] = nStart;
            *apField[nColumn][1] = (int)i;
            nStart = (int)i + 1;
            // Text behind the last complete set of three marks gets no entry, so the number of
            // tracks can be 0 although there is text.
            if (++nColumn == 3) {
                pObject->m_arrTrackColumns.Add(&track);
                track = CTrackColumns();
                nColumn = 0;
            }
        }
    } catch (...) {
        ShowError(676);
    }
}


namespace {

// Unlike the editor's function of this name it does not check i; callers looking at i - 1 test for
// i > 0 first.
char CharAt(const CRichChild* p, INT_PTR i)
{
    const CString& s = p->m_arrText[i];
    return s.IsEmpty() ? '\0' : s[0];
}

// Each character's column (1 number, 2 name, 3 time): every end mark moves to the next, after
// the third back to the first; the end mark belongs to the column it ends.
std::vector<int> ColumnsOf(const CRichChild* p)
{
    std::vector<int> col((size_t)p->m_arrText.GetSize());
    int c = 1;
    for (INT_PTR i = 0; i < p->m_arrText.GetSize(); ++i) {
        col[(size_t)i] = c;
        if (CharAt(p, i) == TEXT_END_MARK) c = c == 3 ? 1 : c + 1;
    }
    return col;
}

// Which columns "trackNumbers" shows; names always show.
void ShownColumns(const CRichChild* p, bool abShown[4])
{
    // Columns count from 1; abShown[0] is not set.
    const CString& s = p->m_strTrackNumbers;
    abShown[1] = s == "Track Numbers && Times" || s == "Track Numbers";
    abShown[2] = true;
    abShown[3] = s == "Track Numbers && Times" || s == "Track Times";
}

// An end mark that ends a column with content has no width; one that ends an empty column
// (first of all, or straight after another end mark) keeps a blank's place for the caret.
bool EndsEmptyColumn(const CRichChild* p, int i)
{
    return i == 0 || CharAt(p, i - 1) == TEXT_END_MARK;
}

} // namespace

// Sets running text: tracks follow one another as lines or, under Track-Wrap, along a line. The
// rules below tell FillLines what each character is and how wide; RunLayoutPasses repeats the fill
// under AutoFit, and alignment comes last, on the boxes of the final pass.
void CNembraView::LayoutTrackText(CRichChild* pObject, CTextMeasure& measure, const CRect& rc)
{
    int nStep = 0;
    try {
        nStep = 1;
        const BOOL bWordWrap = pObject->m_strWrapStyle == "Word-Wrap";
        const BOOL bTrackWrap = pObject->m_strWrapStyle == "Track-Wrap";
        const BOOL bSingle = pObject->m_strWrapStyle == "Single-Line";
        const BOOL b2Col = pObject->m_strTextLayout == "2 Columns";
        const BOOL bDisc = pObject->m_strPage == "1";
        const BOOL bAutoFit = pObject->m_bAutoFit;
        const int n = (int)pObject->m_arrText.GetSize();
        const std::vector<int> col = ColumnsOf(pObject);
        bool abShown[4];
        ShownColumns(pObject, abShown);

        CLineRules rules;
        rules.bSingleLine = bSingle;
        rules.bWordWrap = bWordWrap;
        rules.bFailWithoutBreak = b2Col;
        if (bDisc && pObject->m_strTextLayout == "Top && Bottom") {
            if (const CRichChild* pPart = FindObject(pObject->m_strPart)) {
                const int R = pPart->m_nWidth / 2, H = pPart->m_nHeight / 2, m = pPart->m_nTextMargin;
                // A band around the height R, reaching H + m to either side: width 400, height 100
                // and margin 10 give 140..260. Without a part both bounds stay 0, which means no
                // band.
                rules.nBandTop = R - m - H;
                rules.nBandBottom = R + H + m;
            }
        }
        auto isTrackEnd = [&](int i) { return CharAt(pObject, i) == TEXT_END_MARK && col[(size_t)i] == 3; };
        rules.fnRole = [&](int i) -> int {
            const char ch = CharAt(pObject, i);
            // Tested before the hidden columns: with times hidden this mark is hidden too, yet it
            // must still end the track.
            if (isTrackEnd(i)) return bTrackWrap ? LINE_GAP : LINE_END;
            if (!abShown[col[(size_t)i]]) return LINE_HIDDEN;
            // Under Single-Line a return is an ordinary character and falls through.
            if (ch == '\r' && !bSingle) return LINE_END;
            // Only the first of several blanks in a name is a place to break, so a run of blanks
            // is not split in the middle.
            if (bWordWrap && col[(size_t)i] == 2 && ch == ' ' && i > 0 && CharAt(pObject, i - 1) != ' ')
                return LINE_BREAK;
            return LINE_CHAR;
        };
        rules.fnWidth = [&](int i, int cx, int cxSpace) {
            const char ch = CharAt(pObject, i);
            if (isTrackEnd(i) && bTrackWrap) return 3 * cxSpace;   // the gap before the next track
            // Comes before the test for empty columns, which would otherwise give a hidden time a
            // blank's width.
            if (isTrackEnd(i) && !abShown[3]) return 0;
            if (ch == TEXT_END_MARK) return EndsEmptyColumn(pObject, i) ? cxSpace : 0;
            if (ch == '\r' && !bSingle) return 0;
            return cx;
        };

        // Two columns: the first takes the first half of the tracks, rounded up. With no
        // complete track there is nothing to split and every character stays in the first.
        nStep = 2;
        const int nTracks = (int)pObject->m_arrTrackColumns.GetSize();
        int nSplit = n;
        CRect rc1 = rc, rc2 = rc;
        if (b2Col) {
            // Both columns get the same width, also when the total is odd: 1000 gives 485 each
            // with a gap of 30, 1001 gives 486 each with a gap of 29.
            const int h = (rc.right - rc.left) / 2;
            rc1.right = rc.right - h - 15;
            rc2.left = rc.left + h + 15;
            if (nTracks > 0) {
                // Five tracks put three in the first column. nSplit is the index after the third
                // one's last end mark, so it is exclusive, and it is held to the length of the
                // text.
                const int nFirstTracks = (nTracks + 1) / 2;
                nSplit = std::min(n, pObject->m_arrTrackColumns[nFirstTracks - 1]->nTimeEnd + 1);
            }
        }

        CAutoFitSearch search(FirstFontHeight(pObject));
        auto pass = [&](BOOL bFit) {
            // Every pass starts without boxes, so nothing of a failed attempt at another size is
            // left.
            pObject->m_arrCharRects.RemoveAll();
            pObject->m_arrCharRects2.RemoveAll();
            rules.bFit = bFit;
            // The disc's rules depend on bFit, not on the object's AutoFit flag, so they are off
            // in the closing pass that lets lines overflow.
            rules.bDiscFit = bDisc && bFit;
            rules.bSecondSegment = bDisc && bFit && bTrackWrap;
            rules.nSize = search.nSize;
            if (!b2Col) return FillLines(pObject, measure, rc, rules, 0, n) != FALSE;
            if (!FillLines(pObject, measure, rc1, rules, 0, nSplit)) return false;
            // An empty second part counts as fitting; otherwise a text that lies wholly in the
            // first column would fail.
            return nSplit >= n || FillLines(pObject, measure, rc2, rules, nSplit, n) != FALSE;
        };
        nStep = 6;
        RunLayoutPasses(pObject, search, pass);
        nStep = 7;
        // The loop below reads a box for each of the n characters, so the lists are filled up
        // before it.
        PadLayout(pObject);
        for (int i = 0; i < n; ++i) {
            if (CharAt(pObject, i) != TEXT_END_MARK || EndsEmptyColumn(pObject, i)) continue;
            // The width did its work while the lines were filled, such as the three blanks between
            // wrapped tracks. Taking it away now does not move the characters after it.
            pObject->m_arrCharRects[i]->right = pObject->m_arrCharRects[i]->left;
            pObject->m_arrCharRects2[i]->right = pObject->m_arrCharRects2[i]->left;
        }
        nStep = 8;
        if (!b2Col) {
            AlignDiscLines(pObject, rc);
        } else {
            AlignDiscLines(pObject, rc1, 0, nSplit);
            // The second column mirrors the first about the gap between them.
            const CString strAlignment = pObject->m_strAlignment;
            // The alignment is read from the object, so it is exchanged for the second call and
            // put back afterwards. The last argument of the call is a count, not an end index.
            if (strAlignment == "Left") pObject->m_strAlignment = "Right";
            else if (strAlignment == "Right") pObject->m_strAlignment = "Left";
            AlignDiscLines(pObject, rc2, nSplit, n - nSplit);
            pObject->m_strAlignment = strAlignment;
        }
        nStep = 9;
        if (bAutoFit && !bDisc) CentreLayout(pObject, rc);
    } catch (...) {
        ShowError(1041, nStep);
    }
}

// Sets tracks as table rows. measurePass finds the widest line of each column and the height;
// placePass uses these widths to position the characters and wraps long names. AutoFit searches
// for a size with the first, then lowers it further if the wrapped names of the second need too
// much height.
void CNembraView::LayoutTrackTable(CRichChild* pObject, CTextMeasure& measure, const CRect& rc)
{
    try {
        const int a = rc.left, b = rc.top, d = rc.right, e = rc.bottom, W = d - a;
        const BOOL bWordWrap = pObject->m_strWrapStyle == "Word-Wrap";
        const BOOL bSingle = pObject->m_strWrapStyle == "Single-Line";
        const BOOL bAutoFit = pObject->m_bAutoFit;
        const int n = (int)pObject->m_arrText.GetSize();
        const std::vector<int> col = ColumnsOf(pObject);
        bool abShown[4];
        ShownColumns(pObject, abShown);
        auto& boxes = pObject->m_arrCharRects;
        auto& draws = pObject->m_arrCharRects2;
        auto lineEnds = [&](char ch) { return ch == TEXT_END_MARK || (ch == '\r' && !bSingle); };
        LOGFONT lfDefault{};
        lfDefault.lfHeight = 120;
        int nSize = 0;
        BOOL bFit = FALSE;
        auto selectFont = [&](int i) {
            // Without a record of its own a character keeps the font selected last, which is how a
            // run goes on.
            if (i >= pObject->m_arrFonts.GetSize() || !pObject->m_arrFonts[i]) return;
            // The size is written into the object's records, so the size of the last fitting pass
            // remains in the object after the layout.
            if (bFit) pObject->m_arrFonts[i]->lfHeight = nSize;
            measure.SelectFont(*pObject->m_arrFonts[i]);
        };
        // The tallest box and largest descent of characters nFirst..nLast, wherever they are.
        auto lineMetrics = [&](int nFirst, int nLast, int& nHeight, int& nDescent) {
            nHeight = nDescent = 0;
            for (int k = nFirst; k <= nLast; ++k) {
                // Characters of hidden columns have null rectangles and do not count towards the
                // line.
                if (boxes[k]->IsRectNull() && draws[k]->IsRectNull()) continue;
                nHeight = std::max(nHeight, (int)boxes[k]->Height());
                // The drawing rectangle is made with its top lowered by the descent, so the
                // difference gives the descent back.
                nDescent = std::max(nDescent, (int)(draws[k]->top - boxes[k]->top));
            }
        };
        int nWidest[4] = {};
        int nLowest = b;

        // Measuring: every character's box, the widest line of each column, the tracks one
        // under the other.
        auto measurePass = [&]() -> bool {
            boxes.RemoveAll();
            draws.RemoveAll();
            std::fill(nWidest, nWidest + 4, 0);
            // Nothing selects a font for the first characters when element 0 has no record; the
            // default of 12 points, or the size being tried, stands in.
            if (pObject->m_arrFonts.GetSize() == 0 || !pObject->m_arrFonts[0]) {
                LOGFONT lf = lfDefault;
                if (bFit) lf.lfHeight = nSize;
                measure.SelectFont(lf);
            }
            int nTrackTop = b, y = b, nTrackLowest = b, nRun = 0, nLineStart = 0;
            nLowest = b;
            for (int i = 0; i < n; ++i) {
                selectFont(i);
                const int c = col[(size_t)i];
                const char ch = CharAt(pObject, i);
                if (!abShown[c]) {
                    // Hidden characters get empty boxes all the same, so that a character's index
                    // stays its index in both lists.
                    const CRect rcNone;
                    boxes.Add(&rcNone);
                    draws.Add(&rcNone);
                } else {
                    CCharMetrics cm = measure.Measure(ch == '\r' && bSingle ? ' ' : ch);
                    // A line's last character has no width but keeps its height, so an empty line
                    // still takes up room.
                    if (lineEnds(ch)) cm.cx = 0;
                    const CRect rcBox(0, 0, cm.cx, cm.cy), rcDraw(0, cm.nDescent, cm.cx, cm.cy);
                    boxes.Add(&rcBox);
                    draws.Add(&rcDraw);
                    nRun += cm.cx;
                    nWidest[c] = std::max(nWidest[c], nRun);
                    // Under Word-Wrap the run starts again after each blank, so the name column is
                    // measured by its longest word. At 10 units a character "Blue Sky" needs 50
                    // for "Blue " and not 80.
                    if (bWordWrap && c == 2 && ch == ' ') nRun = 0;
                    if (lineEnds(ch)) {
                        int lh, D;
                        lineMetrics(nLineStart, i, lh, D);
                        // Names are left to placePass, since wrapping decides there which
                        // characters share a line.
                        if (c != 2) SetLineBaselines(pObject, lh, nLineStart, i, D);
                        for (int k = nLineStart; k <= i; ++k) {
                            if (boxes[k]->IsRectNull() && draws[k]->IsRectNull()) continue;
                            boxes[k]->OffsetRect(0, y);
                            draws[k]->OffsetRect(0, y);
                        }
                        y += lh;
                        nTrackLowest = std::max(nTrackLowest, y);
                        // Gives up at the first line below the rectangle; no further box of this
                        // size is needed.
                        if (bFit && y > e) return false;
                        nRun = 0;
                    }
                    // The widest lines count together even when they stand in different tracks,
                    // because a column has one width for the whole table.
                    if (bFit && nWidest[1] + nWidest[2] + nWidest[3] > W) return false;
                }
                if (lineEnds(ch) || !abShown[c]) {
                    if (lineEnds(ch)) nLineStart = i + 1;
                }
                if (ch == TEXT_END_MARK) {
                    nLineStart = i + 1;
                    nRun = 0;
                    // A new track starts below the tallest of the three cells; the other end marks
                    // go back to the top of the same track.
                    if (c == 3) nTrackTop = nTrackLowest;
                    y = nTrackTop;
                }
            }
            nLowest = nTrackLowest;
            return true;
        };

        // Placement: numbers from a, names from Q to K', times ending at d.
        auto placePass = [&]() -> bool {
            // Numbers and times get the width they need and names the rest. With a = 0, W = 1000
            // and widths 60 and 120, names run from 60 to 880, a room of 820.
            const int Q = a + nWidest[1], K2 = d - nWidest[3];
            const int nNameRoom = W - nWidest[1] - nWidest[3];
            int nLeft = e - nLowest;            // the height extra name lines may use
            int nTrackTop = b, y = b, nTrackLowest = b, nLineStart = 0, nNameWidth = 0;
            auto place = [&](int nFirst, int nLast, int x, bool bName) {
                int lh, D;
                lineMetrics(nFirst, nLast, lh, D);
                for (int k = nFirst; k <= nLast; ++k) {
                    if (boxes[k]->IsRectNull() && draws[k]->IsRectNull()) continue;
                    // Takes out the height given while measuring. Box and drawing rectangle move
                    // by the same amount, so the descent between them is kept.
                    const int dy = -boxes[k]->top;
                    boxes[k]->OffsetRect(0, dy);
                    draws[k]->OffsetRect(0, dy);
                }
                if (bName) SetLineBaselines(pObject, lh, nFirst, nLast, D);
                for (int k = nFirst; k <= nLast; ++k) {
                    if (boxes[k]->IsRectNull() && draws[k]->IsRectNull()) continue;
                    const int w = boxes[k]->Width();
                    boxes[k]->OffsetRect(x - boxes[k]->left, y);
                    draws[k]->OffsetRect(x - draws[k]->left, y);
                    x += w;
                }
                y += lh;
                nTrackLowest = std::max(nTrackLowest, y);
                // The position behind the last character, from which the time column works out its
                // shift to the right edge.
                return x;
            };
            for (int i = 0; i < n; ++i) {
                const int c = col[(size_t)i];
                const char ch = CharAt(pObject, i);
                if (abShown[c]) {
                    if (c == 2) {
                        nNameWidth += boxes[i]->Width();
                        // A line must hold at least one character before it is broken, so a
                        // character wider than the room cannot stop the loop from advancing.
                        if (bWordWrap && nNameWidth > nNameRoom && i > nLineStart) {
                            int nBreak = -1;
                            // Looks back for the first blank of the nearest group of blanks.
                            // Without one the word itself is broken before character i.
                            for (int k = i - 1; k > nLineStart; --k)
                                if (CharAt(pObject, k) == ' ' && CharAt(pObject, k - 1) != ' ') {
                                    nBreak = k;
                                    break;
                                }
                            const int nLast = nBreak >= 0 ? nBreak : i - 1;
                            if (nBreak >= 0) {
                                // The blank at the break loses its width, so it does not count
                                // when the line is aligned.
                                boxes[nBreak]->right = boxes[nBreak]->left;
                                draws[nBreak]->right = draws[nBreak]->left;
                            }
                            const int yBefore = y;
                            place(nLineStart, nLast, Q, true);
                            if (bFit) {
                                // Only the additional lines are charged; measuring already counted
                                // one. A name set in three lines uses up the height of two.
                                nLeft -= y - yBefore;
                                if (nLeft < 0) return false;
                            }
                            nLineStart = nLast + 1;
                            nNameWidth = 0;
                            // The characters carried over, up to and including i, are already part
                            // of the new line's width.
                            for (int k = nLineStart; k <= i; ++k) nNameWidth += boxes[k]->Width();
                        }
                        if (lineEnds(ch)) place(nLineStart, i, Q, true);
                    } else if (lineEnds(ch)) {
                        const int x = place(nLineStart, i, c == 1 ? a : K2, false);
                        if (c == 3) {
                            // Times are set from the column's left edge first and then moved so
                            // that they end at d; a line as wide as the column does not move.
                            const int dx = d - x;
                            for (int k = nLineStart; k <= i; ++k) {
                                if (boxes[k]->IsRectNull() && draws[k]->IsRectNull()) continue;
                                boxes[k]->OffsetRect(dx, 0);
                                draws[k]->OffsetRect(dx, 0);
                            }
                        }
                    }
                }
                if (lineEnds(ch)) {
                    nLineStart = i + 1;
                    nNameWidth = 0;
                }
                if (ch == TEXT_END_MARK) {
                    if (c == 3) nTrackTop = nTrackLowest;
                    y = nTrackTop;
                }
            }
            nLowest = nTrackLowest;
            return true;
        };

        CAutoFitSearch search(FirstFontHeight(pObject));
        if (bAutoFit) {
            bFit = TRUE;
            nSize = search.nSize;
            bool bFits = measurePass();
            while (search.Next(bFits)) {
                nSize = search.nSize;
                bFits = measurePass();
            }
            // A failed pass stops early and leaves characters without boxes, so all are measured
            // once more with the limits off.
            if (!search.bConverged) {
                bFit = FALSE;
                measurePass();
            }
            // On again after the search, so that placePass keeps to the height left and the sizes
            // tried below reach the font records.
            bFit = TRUE;
            while (!placePass() && bWordWrap && nSize > 25) {
                // Too many wrapped name lines: a little smaller, measured and placed again.
                const int m = (int)(nSize * 0.95) / 5 * 5;
                // About 5 percent smaller, in steps of 5, and never the same size again: 120 gives
                // 114, then 110, and 115 is taken; 50 gives 47, then 45, and since 45 + 5 is 50
                // again, 45 is taken.
                nSize = std::max(25, m + 5 == nSize ? m : m + 5);
                // The widths and the lowest line belong to the old size; placing needs those of
                // the new one.
                measurePass();
            }
            bFit = FALSE;
        } else {
            measurePass();
            placePass();
        }
        PadLayout(pObject);
        // Alignment applies to the names alone, within their column; numbers stay at the left edge
        // and times at the right.
        const CRect rcNames(a + nWidest[1], b, d - nWidest[3], e);
        for (INT_PTR t = 0; t < pObject->m_arrTrackColumns.GetSize(); ++t) {
            const CTrackColumns* pTrack = pObject->m_arrTrackColumns[t];
            // The range includes the name's end mark, hence the + 1 in the count; cells that reach
            // past the text are passed over.
            if (pTrack->nNameEnd < n && pTrack->nNameFirst <= pTrack->nNameEnd)
                AlignDiscLines(pObject, rcNames, pTrack->nNameFirst, pTrack->nNameEnd - pTrack->nNameFirst + 1);
        }
        if (bAutoFit && pObject->m_strPage != "1") CentreLayout(pObject, rc);
    } catch (...) {
        ShowError(1040);
    }
}
