/*
 * Wraps std::vector in an array interface with signed indexes. Element access by index passes
 * through Check, while the calls that change the size test their own arguments before touching the
 * vector. The classes after CArray fix its element type, and CTypedPtrArray adds casts over one of
 * the pointer arrays, so all storage is the single vector in CArray.
 */
#pragma once
// The framework's arrays. Every index is checked: a bad one throws CInvalidArgException,
// so a fault in a file's numbers ends in the program's error message, not a crash.
#include "platform/base/Object.h"
#include "platform/base/Exceptions.h"
#include <vector>
#include <utility>

// ARG_TYPE is how an element is passed in: by const reference unless told otherwise, by value in
// the pointer and number arrays below.
template <class TYPE, class ARG_TYPE = const TYPE&>
class CArray : public CObject
{
public:
    CArray() = default;
    CArray(const CArray&) = default;
    CArray& operator=(const CArray&) = default;

    INT_PTR GetSize() const { return (INT_PTR)m_data.size(); }
    INT_PTR GetCount() const { return (INT_PTR)m_data.size(); }
    BOOL IsEmpty() const { return m_data.empty(); }
    INT_PTR GetUpperBound() const { return (INT_PTR)m_data.size() - 1; }
    // nGrowBy has no effect, as the vector chooses its own capacity. Added elements are
    // value-initialized, so numbers and pointers start at zero.
    void SetSize(INT_PTR nNewSize, INT_PTR nGrowBy = -1)
    {
        if (nNewSize < 0) throw CInvalidArgException();
        m_data.resize((size_t)nNewSize);
    }
    void RemoveAll() { m_data.clear(); }
    void FreeExtra() { m_data.shrink_to_fit(); }

    const TYPE& GetAt(INT_PTR nIndex) const { Check(nIndex); return m_data[(size_t)nIndex]; }
    TYPE& ElementAt(INT_PTR nIndex) { Check(nIndex); return m_data[(size_t)nIndex]; }
    void SetAt(INT_PTR nIndex, ARG_TYPE newElement) { Check(nIndex); m_data[(size_t)nIndex] = newElement; }
    const TYPE& operator[](INT_PTR nIndex) const { return GetAt(nIndex); }
    TYPE& operator[](INT_PTR nIndex) { return ElementAt(nIndex); }
    // Null for an empty array. The pointer holds only until the vector reallocates, so fetch it
    // again after the array grows.
    TYPE* GetData() { return m_data.empty() ? nullptr : m_data.data(); }
    const TYPE* GetData() const { return m_data.empty() ? nullptr : m_data.data(); }

    void SetAtGrow(INT_PTR nIndex, ARG_TYPE newElement)
    {
        if (nIndex < 0) throw CInvalidArgException();
        // Writing index 5 of a 2-element array makes the size 6, with elements 2 to 4
        // value-initialized.
        if ((size_t)nIndex >= m_data.size()) m_data.resize((size_t)nIndex + 1);
        m_data[(size_t)nIndex] = newElement;
    }
    INT_PTR Add(ARG_TYPE newElement) { m_data.push_back(newElement); return (INT_PTR)m_data.size() - 1; }
    INT_PTR Append(const CArray& src)
    {
        INT_PTR n = GetSize();
        m_data.insert(m_data.end(), src.m_data.begin(), src.m_data.end());
        return n;
    }
    void Copy(const CArray& src) { if (this != &src) m_data = src.m_data; }
    void InsertAt(INT_PTR nIndex, ARG_TYPE newElement, INT_PTR nCount = 1)
    {
        if (nIndex < 0 || nCount < 0) throw CInvalidArgException();
        // An index past the end pads first: inserting one element at 4 into an array of 2 gives
        // size 5, with elements 2 and 3 value-initialized.
        if ((size_t)nIndex > m_data.size()) m_data.resize((size_t)nIndex);
        m_data.insert(m_data.begin() + nIndex, (size_t)nCount, TYPE(newElement));
    }
    void RemoveAt(INT_PTR nIndex, INT_PTR nCount = 1)
    {
        // A range that ends exactly at the size is allowed: RemoveAt(3, 2) works on 5 elements,
        // but on 4 it throws and removes nothing.
        if (nIndex < 0 || nCount < 0 || (size_t)(nIndex + nCount) > m_data.size())
            throw CInvalidArgException();
        m_data.erase(m_data.begin() + nIndex, m_data.begin() + nIndex + nCount);
    }

    // Iterators bypass Check, and a change of size inside a loop can invalidate them.
    typename std::vector<TYPE>::iterator begin() { return m_data.begin(); }
    typename std::vector<TYPE>::iterator end() { return m_data.end(); }
    typename std::vector<TYPE>::const_iterator begin() const { return m_data.begin(); }
    typename std::vector<TYPE>::const_iterator end() const { return m_data.end(); }

protected:
    void Check(INT_PTR nIndex) const
    {
        if (nIndex < 0 || (size_t)nIndex >= m_data.size()) throw CInvalidArgException();
    }
    std::vector<TYPE> m_data;
};

class CStringArray : public CArray<CString, const CString&>
{
public:
    // An Add declared here hides the base's, so both forms are spelled out.
    INT_PTR Add(const CString& s) { return CArray::Add(s); }
    INT_PTR Add(const char* psz) { return CArray::Add(CString(psz)); }
};

// Arrays of pointers do not own what they point to.
class CObArray : public CArray<CObject*, CObject*> {};
class CPtrArray : public CArray<void*, void*> {};
class CByteArray : public CArray<BYTE, BYTE> {};
class CWordArray : public CArray<WORD, WORD> {};
class CDWordArray : public CArray<DWORD, DWORD> {};
class CUIntArray : public CArray<UINT, UINT> {};

// A typed array of object pointers.
template <class BASE_CLASS, class TYPE>
class CTypedPtrArray : public BASE_CLASS
{
public:
    TYPE GetAt(INT_PTR nIndex) const { return (TYPE)BASE_CLASS::GetAt(nIndex); }
    TYPE operator[](INT_PTR nIndex) const { return GetAt(nIndex); }
    // This cast reinterprets the stored slot and adjusts no address, so an object's TYPE pointer
    // and its stored base pointer must be the same address.
    TYPE& ElementAt(INT_PTR nIndex) { return (TYPE&)BASE_CLASS::ElementAt(nIndex); }
    TYPE& operator[](INT_PTR nIndex) { return ElementAt(nIndex); }
    INT_PTR Add(TYPE p) { return BASE_CLASS::Add(p); }
};
