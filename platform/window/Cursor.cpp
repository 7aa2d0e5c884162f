/*
 * Serves cursors and icons as handles to HICON__ objects, which carry a pixmap, a QCursor and a
 * shared flag. Standard shapes, standard icons and program resources are each made once, kept in a
 * map and marked shared; CreateIconFromPixmap makes unshared ones that the caller must destroy.
 * SetCursor remembers the current handle and applies it to a widget, while the wait cursor is a
 * separate counted override for the whole application. The maps and globals have no lock, and Qt's
 * pixmaps and cursors belong to the GUI thread, so the calls belong there too.
 */
#include "platform/window/private/IconData.h"
#include "platform/window/Resource.h"
#include "platform/window/private/WndBridge.h"
#include "platform/base/private/QtString.h"
#include <QApplication>
#include <QStyle>
#include <QPointer>
#include <map>

namespace {

// Returns the one handle for a shape, making it on first request. Only the cursor is filled in, so
// GetIconSize reports 0 x 0 for it.
HICON__* SharedShape(Qt::CursorShape shape)
{
    // Shared for the whole run, like the system's own shapes.
    static auto* shapes = new std::map<int, HICON__*>;
    auto it = shapes->find((int)shape);
    if (it != shapes->end()) return it->second;
    auto* h = new HICON__;
    h->cursor = QCursor(shape);
    h->bShared = true;
    (*shapes)[(int)shape] = h;
    return h;
}

HICON__* SharedStandardIcon(QStyle::StandardPixmap sp)
{
    static auto* icons = new std::map<int, HICON__*>;
    auto it = icons->find((int)sp);
    if (it != icons->end()) return it->second;
    auto* h = new HICON__;
    // 32 x 32 is the size asked for; Qt may return a smaller pixmap when the style has nothing
    // that large.
    h->pixmap = QApplication::style()->standardIcon(sp).pixmap(32, 32);
    h->bShared = true;
    (*icons)[(int)sp] = h;
    return h;
}

// Finds, loads and caches a resource picture. Both failure returns come before the map is written,
// so a missing or unreadable file is tried again on the next call.
HICON__* SharedResource(ResourceType type, UINT nID)
{
    static auto* loaded = new std::map<std::pair<int, UINT>, HICON__*>;
    // The type is part of the key because a cursor and an icon may have the same id.
    auto key = std::make_pair((int)type, nID);
    auto it = loaded->find(key);
    if (it != loaded->end()) return it->second;
    CString path = AfxFindResourceFile(type, nID);
    if (path.IsEmpty()) return nullptr;
    QPixmap pm(ToQString(path));
    if (pm.isNull()) return nullptr;
    auto* h = new HICON__;
    h->pixmap = pm;
    // A cursor picture names its hot spot in the file name's tail "@x,y" when it has one;
    // the program's cursors use the picture's centre.
    h->cursor = QCursor(pm, pm.width() / 2, pm.height() / 2);
    h->bShared = true;
    (*loaded)[key] = h;
    return h;
}

HCURSOR g_hCursor = nullptr;
// Becomes null by itself when the widget is deleted, and SetCursor then looks under the mouse
// instead.
QPointer<QWidget> g_pCursorWidget;
int g_nWaitCount = 0;

} // namespace

HCURSOR LoadCursor(HINSTANCE hInstance, LPCSTR lpCursorName)
{
    // An instance handle selects the program's resources, null the standard shapes. Names must be
    // integer ids: 32512 is the pointer value 0x7F00, whose bits above the low 16 are zero. A real
    // string gives null.
    if (hInstance) return IS_INTRESOURCE(lpCursorName) ? AfxLoadCursor((UINT)(ULONG_PTR)lpCursorName) : nullptr;
    if (!IS_INTRESOURCE(lpCursorName)) return nullptr;
    switch ((UINT)(ULONG_PTR)lpCursorName) {
    case 32512: return SharedShape(Qt::ArrowCursor);
    case 32513: return SharedShape(Qt::IBeamCursor);
    case 32514: return SharedShape(Qt::WaitCursor);
    case 32515: return SharedShape(Qt::CrossCursor);
    case 32516: return SharedShape(Qt::UpArrowCursor);
    case 32642: return SharedShape(Qt::SizeFDiagCursor);
    case 32643: return SharedShape(Qt::SizeBDiagCursor);
    case 32644: return SharedShape(Qt::SizeHorCursor);
    case 32645: return SharedShape(Qt::SizeVerCursor);
    case 32646: return SharedShape(Qt::SizeAllCursor);
    case 32648: return SharedShape(Qt::ForbiddenCursor);
    case 32649: return SharedShape(Qt::PointingHandCursor);
    default: return nullptr;
    }
}

HICON LoadIcon(HINSTANCE hInstance, LPCSTR lpIconName)
{
    if (hInstance) return IS_INTRESOURCE(lpIconName) ? AfxLoadIcon((UINT)(ULONG_PTR)lpIconName) : nullptr;
    if (!IS_INTRESOURCE(lpIconName)) return nullptr;
    // The same numbers mean other things than in LoadCursor: 32513 is the I-beam there and the
    // critical sign here.
    switch ((UINT)(ULONG_PTR)lpIconName) {
    case 32512: return SharedStandardIcon(QStyle::SP_DesktopIcon);
    case 32513: return SharedStandardIcon(QStyle::SP_MessageBoxCritical);
    case 32514: return SharedStandardIcon(QStyle::SP_MessageBoxQuestion);
    case 32515: return SharedStandardIcon(QStyle::SP_MessageBoxWarning);
    case 32516: return SharedStandardIcon(QStyle::SP_MessageBoxInformation);
    default: return nullptr;
    }
}

HCURSOR AfxLoadCursor(UINT nIDResource)
{
    return SharedResource(ResourceType::Cursor, nIDResource);
}

HICON AfxLoadIcon(UINT nIDResource)
{
    return SharedResource(ResourceType::Icon, nIDResource);
}

// The result is not marked shared, so the caller owns it and frees it with DestroyIcon. The
// cursor's hot spot is the picture's centre, Qt's default.
HICON CreateIconFromPixmap(const QPixmap& pixmap)
{
    auto* h = new HICON__;
    h->pixmap = pixmap;
    h->cursor = QCursor(pixmap);
    return h;
}

QPixmap PixmapFromIcon(HICON hIcon)
{
    return hIcon ? hIcon->pixmap : QPixmap();
}

BOOL DestroyIcon(HICON hIcon)
{
    if (!hIcon) return FALSE;
    // Shared handles stay in their maps and will be handed out again, so they are kept although
    // the call reports TRUE.
    if (!hIcon->bShared) delete hIcon;
    return TRUE;
}

BOOL DestroyCursor(HCURSOR hCursor)
{
    return DestroyIcon(hCursor);
}

BOOL GetIconSize(HICON hIcon, int* pcx, int* pcy)
{
    // A null handle still writes zeros; the return value tells it apart from an icon without a
    // pixmap.
    int cx = hIcon ? hIcon->pixmap.width() : 0, cy = hIcon ? hIcon->pixmap.height() : 0;
    if (pcx) *pcx = cx;
    if (pcy) *pcy = cy;
    return hIcon != nullptr;
}

void SetCursorTargetWidget(QWidget* pWidget)
{
    g_pCursorWidget = pWidget;
}

void ApplyCursorToWidget(QWidget* pWidget, HCURSOR hCursor)
{
    if (!pWidget) return;
    // A null cursor hides the pointer over the widget; it does not go back to the inherited shape.
    if (hCursor) pWidget->setCursor(hCursor->cursor);
    else pWidget->setCursor(Qt::BlankCursor);
}

HCURSOR SetCursor(HCURSOR hCursor)
{
    HCURSOR hOld = g_hCursor;
    // The handle is recorded even when no widget is found below, so GetCursor still reports it.
    g_hCursor = hCursor;
    QWidget* w = g_pCursorWidget.data();
    if (!w) w = QApplication::widgetAt(QCursor::pos());
    ApplyCursorToWidget(w, hCursor);
    return hOld;
}

HCURSOR GetCursor()
{
    return g_hCursor;
}

void AfxBeginWaitCursor()
{
    // Only the outermost request sets the override: two begins need two ends before it is lifted.
    if (g_nWaitCount++ == 0) QApplication::setOverrideCursor(Qt::WaitCursor);
}

void AfxEndWaitCursor()
{
    // A surplus end is ignored, which keeps the count from going negative and spoiling the next
    // begin.
    if (g_nWaitCount <= 0) return;
    if (--g_nWaitCount == 0) QApplication::restoreOverrideCursor();
}

BOOL AfxIsWaitCursor()
{
    return g_nWaitCount > 0;
}

HINSTANCE AfxGetInstanceHandle()
{
    // One program, one module: any non-null value names it.
    return (HINSTANCE)(ULONG_PTR)0x400000;
}

HINSTANCE AfxGetResourceHandle()
{
    return AfxGetInstanceHandle();
}
