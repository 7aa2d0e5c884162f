#pragma once
// A design view for the label model's tests: it keeps what the model records and shows, and the
// album information; plus the byte builders that pin the archive forms.
#include "src/model/AlbumInfo.h"
#include "src/model/LabelModelView.h"
#include "src/model/RichChild.h"
#include <memory>
#include <string>
#include <vector>

struct CUndoValue
{
    std::string strKey;
    CRichChild* pObject;
    std::string strOld;
    std::string strNew;
};

class CRecordingView : public CLabelModelView
{
public:
    CRecordingView() { SetActiveLabelView(this); }
    ~CRecordingView() override { SetActiveLabelView(nullptr); }

    void RecordUndoValue(const CString& strKey, CRichChild* pObject, const CString& strOld,
                         const CString& strNew) override
    {
        m_undo.push_back({strKey.Std(), pObject, strOld.Std(), strNew.Std()});
    }
    CAlbumInfo& GetAlbumInfo() override { return m_albumInfo; }
    CString GetDiscLayout() const override { return m_strDiscLayout; }
    void ShowAlbumFieldInPanel(const CString& strFieldName) override { m_panel.push_back(strFieldName.Std()); }
    void ShowErrorMessage(const CString& strMessage) override { m_errors.push_back(strMessage.Std()); }

    CAlbumInfo m_albumInfo;
    CString m_strDiscLayout = "Single";
    std::vector<CUndoValue> m_undo;
    std::vector<std::string> m_panel;
    std::vector<std::string> m_errors;
};

using Bytes = std::vector<BYTE>;

// Archive items written out by hand, as the stream format lays them down.
class CByteBuilder
{
public:
    CByteBuilder& Str(const std::string& s)
    {
        if (s.size() < 255) {
            m_bytes.push_back((BYTE)s.size());
        } else {
            m_bytes.push_back(0xFF);
            Word((WORD)s.size());
        }
        m_bytes.insert(m_bytes.end(), s.begin(), s.end());
        return *this;
    }
    CByteBuilder& Int(int n)
    {
        for (int i = 0; i < 4; ++i) m_bytes.push_back((BYTE)((unsigned)n >> (8 * i)));
        return *this;
    }
    CByteBuilder& Word(WORD w)
    {
        m_bytes.push_back((BYTE)w);
        m_bytes.push_back((BYTE)(w >> 8));
        return *this;
    }
    CByteBuilder& Byte(BYTE b) { m_bytes.push_back(b); return *this; }
    CByteBuilder& Words(const std::vector<WORD>& words)
    {
        Word((WORD)words.size());
        for (WORD w : words) Word(w);
        return *this;
    }
    CByteBuilder& Append(const Bytes& more)
    {
        m_bytes.insert(m_bytes.end(), more.begin(), more.end());
        return *this;
    }
    const Bytes& Get() const { return m_bytes; }

private:
    Bytes m_bytes;
};

template <class F> Bytes StoreBytes(F write)
{
    CMemFile f;
    {
        CArchive ar(&f, CArchive::store);
        write(ar);
        ar.Close();
    }
    return f.Detach();
}

// Reads from an exact-size heap copy, so a read past the end is seen by the sanitizers. Returns
// the bytes the reader left unread.
template <class F> ULONGLONG LoadBytes(const Bytes& bytes, int nVersion, F read)
{
    std::unique_ptr<BYTE[]> copy(new BYTE[bytes.size() ? bytes.size() : 1]);
    std::copy(bytes.begin(), bytes.end(), copy.get());
    CMemFile f(copy.get(), (UINT)bytes.size());
    CArchive ar(&f, CArchive::load);
    ar.m_nDesignVersion = nVersion;
    read(ar);
    return ar.BytesLeft();
}

// "\b" in the program's texts is the end mark 0x08.
inline std::string Marks(std::string s)
{
    for (char& ch : s)
        if (ch == '|') ch = '\x08';
    return s;
}

// Text with its marks shown as "|" again, to print it.
inline std::string Unmarked(std::string s)
{
    for (char& ch : s)
        if (ch == '\x08') ch = '|';
    return s;
}
