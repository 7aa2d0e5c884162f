/*
 * Stores and loads one text record; loading also takes the stored schema as the archive's design
 * version.
 */
#include "src/model/Text.h"
#include "src/model/DesignVersion.h"
#include "src/model/LabelModelView.h"

IMPLEMENT_SERIAL(CText, CObject, VERSIONABLE_SCHEMA | DESIGN_VERSION)

void CText::Serialize(CArchive& ar)
{
    try {
        if (ar.IsStoring()) {
            ar << m_nValue << m_strName << m_strType << m_strText;
        } else {
            UINT nSchema = ar.GetObjectSchema();
            // An unknown schema leaves the version already set in the archive as it was.
            if (nSchema != CArchive::kUnknownSchema)
                ar.m_nDesignVersion = (int)nSchema;
            ar >> m_nValue >> m_strName >> m_strType >> m_strText;
        }
    } catch (...) {
        ShowModelError("Error 381");
        throw;
    }
}
