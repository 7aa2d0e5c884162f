#pragma once
// What the label model asks of the design view that holds a design: the undo recorder, the
// album information with its fields by name, the Text Editor panel and the error box. The
// design view implements it; the label objects reach the active one.
#include "platform/base/String.h"

class CRichChild;
class CAlbumInfo;

class CLabelModelView
{
public:
    virtual ~CLabelModelView() = default;

    // One undo value of the open step: the key (an attribute key or a prev/next pair), the object
    // (null: the current one), the old and the new value as text. The view decides whether a
    // step is open and what it keeps.
    virtual void RecordUndoValue(const CString& strKey, CRichChild* pObject,
                                 const CString& strOld, const CString& strNew) = 0;

    // The album information the view owns and its disc layout ("Single" or "Double").
    virtual CAlbumInfo& GetAlbumInfo() = 0;
    virtual CString GetDiscLayout() const = 0;
    // The Text Editor panel shows the field of that name (already cut at its "(").
    virtual void ShowAlbumFieldInPanel(const CString& strFieldName) = 0;
    // The framework's standard message box with one "Error N" text.
    virtual void ShowErrorMessage(const CString& strMessage) = 0;

    // Album fields by name (AlbumInfo.cpp). Setting a field records no undo value and redraws
    // nothing; callers that need either do it themselves.
    CString GetAlbumField(const CString& strName);
    void SetAlbumField(const CString& strName, const CString& strText, BOOL bShowInPanel);
    // The sample texts of a new design, for its disc layout.
    void SetSampleAlbumFields();
};

// The view the label objects report to: the main window's active design view. Null while no
// design view exists; then values are stored without undo and linked texts stay as read.
CLabelModelView* GetActiveLabelView();
void SetActiveLabelView(CLabelModelView* pView);

// Shows "Error N" (or a longer text of that kind) in the active view's message box; with no
// view yet it goes to the standard error stream.
void ShowModelError(const CString& strMessage);
