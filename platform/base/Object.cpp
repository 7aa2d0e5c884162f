/*
 * Answers class questions at run time by following a chain of static CRuntimeClass records,
 * compared by address, and finds records by name through one locked table. Register must run
 * before FromName can find a class.
 */
#include "platform/base/Object.h"
#include <cstring>
#include <map>
#include <mutex>
#include <string>

namespace {
struct Registry {
    std::mutex lock;
    std::map<std::string, const CRuntimeClass*> byName;
};
// The local static is built on first use, so classes registered during static initialisation find
// the table ready, whatever order the source files start in.
Registry& TheRegistry()
{
    static Registry r;
    return r;
}
}

const CRuntimeClass CObject::classCObject = {"CObject", (int)sizeof(CObject), 0xFFFF, nullptr, nullptr};

const CRuntimeClass* CObject::GetRuntimeClass() const { return &classCObject; }

void CObject::Serialize(CArchive&) {}

BOOL CObject::IsKindOf(const CRuntimeClass* pClass) const
{
    return GetRuntimeClass()->IsDerivedFrom(pClass);
}

CObject* CRuntimeClass::CreateObject() const
{
    return m_pfnCreateObject ? m_pfnCreateObject() : nullptr;
}

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* pBaseClass) const
{
    // A class counts as derived from itself; a null pBaseClass gives FALSE.
    for (const CRuntimeClass* p = this; p; p = p->m_pBaseClass)
        if (p == pBaseClass) return TRUE;
    return FALSE;
}

const CRuntimeClass* CRuntimeClass::FromName(const char* lpszClassName)
{
    if (!lpszClassName) return nullptr;
    Registry& r = TheRegistry();
    std::lock_guard<std::mutex> g(r.lock);
    auto it = r.byName.find(lpszClassName);
    return it == r.byName.end() ? nullptr : it->second;
}

void CRuntimeClass::Register(const CRuntimeClass* pClass)
{
    Registry& r = TheRegistry();
    std::lock_guard<std::mutex> g(r.lock);
    // A second class of the same name replaces the first.
    r.byName[pClass->m_lpszClassName] = pClass;
}
