/*
 * Stores and loads one property row; both branches list the fields in the same order, which is the
 * file layout, so a change to one needs the same change in the other.
 */
#include "src/model/Property.h"
#include "src/model/DesignVersion.h"
#include "src/model/LabelModelView.h"

IMPLEMENT_SERIAL(CProperty, CObject, VERSIONABLE_SCHEMA | DESIGN_VERSION)

void CProperty::Serialize(CArchive& ar)
{
    try {
        if (ar.IsStoring()) {
            ar << m_strName << m_strChoices << m_strExtra << m_strValue;
            ar << m_nRowsAfter << m_strOwner << m_nFlag;
        } else {
            ar >> m_strName >> m_strChoices >> m_strExtra >> m_strValue;
            ar >> m_nRowsAfter >> m_strOwner >> m_nFlag;
        }
    } catch (...) {
        ShowModelError("Error 340");
        throw;      // the array reader must not go on past a broken record
    }
}
