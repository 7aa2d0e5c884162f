#include "platform/base/Registry.h"
#include "platform/base/Cp1252.h"
#include "platform/base/File.h"
#include "platform/base/private/QtString.h"
#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QDir>
#include <QString>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <list>
#include <mutex>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

enum class RegHive { User, Machine };

struct HKEY__
{
    RegHive hive;
    std::string strPath;    // below the hive's root, parts joined by '\', no outer backslashes
    REGSAM sam;
};

namespace {

const char* const kHiveFileName = "registry.reg";

std::string Fold(const std::string& s);

struct Value
{
    std::string strName;
    DWORD dwType;
    std::vector<BYTE> data;
};

// A key's values in the order they were set, indexed by their folded names, so that reading a
// large file costs one look-up per line.
struct Key
{
    std::string strPath;
    std::list<Value> values;
    std::unordered_map<std::string, std::list<Value>::iterator> index;

    Value* Find(const std::string& strName)
    {
        auto it = index.find(Fold(strName));
        return it == index.end() ? nullptr : &*it->second;
    }
    Value& Add(Value v)
    {
        std::string folded = Fold(v.strName);
        values.push_back(std::move(v));
        index[folded] = std::prev(values.end());
        return values.back();
    }
    bool Erase(const std::string& strName)
    {
        auto it = index.find(Fold(strName));
        if (it == index.end()) return false;
        values.erase(it->second);
        index.erase(it);
        return true;
    }
};

struct Hive
{
    std::string strFile;        // the file the keys came from ("" when none)
    long long nStamp = -1;      // its modification time and size when read or written
    long long nSize = -1;
    bool bTooLarge = false;     // the file is larger than a hive may be: not read, never written
    std::list<Key> keys;        // in the order they were made; parents before children
    std::unordered_map<std::string, std::list<Key>::iterator> index;   // by folded path

    Key* Find(const std::string& path)
    {
        auto it = index.find(Fold(path));
        return it == index.end() ? nullptr : &*it->second;
    }
    Key& Add(const std::string& path)
    {
        keys.push_back(Key{path, {}, {}});
        index[Fold(path)] = std::prev(keys.end());
        return keys.back();
    }
    void Erase(const std::string& path)
    {
        auto it = index.find(Fold(path));
        if (it == index.end()) return;
        keys.erase(it->second);
        index.erase(it);
    }
    void Clear()
    {
        keys.clear();
        index.clear();
    }
    // The next call reads the file again, as after a change that could not be saved.
    void Invalidate() { nStamp = -2; }
};

std::mutex g_mutex;
Hive g_hives[2];
std::set<HKEY__*> g_handles;
// The application's name, whose lower case names the hive files' folder; plain bytes, so that
// an application object destroyed late may still clear it.
char g_szAppName[256];

Hive& HiveData(RegHive hive) { return g_hives[hive == RegHive::User ? 0 : 1]; }

std::string Fold(const std::string& s)
{
    std::string r(s);
    for (char& c : r)
        if (c >= 'A' && c <= 'Z') c = (char)(c - 'A' + 'a');
    return r;
}

bool SameName(const std::string& a, const std::string& b) { return Fold(a) == Fold(b); }

std::string EnvPath(const char* name)
{
    const char* v = std::getenv(name);
    return (v && v[0] == '/') ? std::string(v) : std::string();
}

// "<folder>/registry.reg" below a configuration folder, "" while no application named it.
std::string HiveFileBelow(const std::string& dir)
{
    if (!g_szAppName[0]) return std::string();
    return dir + "/" + Fold(Cp1252ToUtf8(CString(g_szAppName))) + "/" + kHiveFileName;
}

std::string UserFile()
{
    std::string base = EnvPath("XDG_CONFIG_HOME");
    if (base.empty()) {
        std::string home = EnvPath("HOME");
        if (home.empty()) home = QDir::homePath().toStdString();
        base = home + "/.config";
    }
    return HiveFileBelow(base);
}

std::string MachineFile()
{
    const char* v = std::getenv("XDG_CONFIG_DIRS");
    std::string dirs = (v && *v) ? v : "/etc/xdg";
    size_t start = 0;
    while (start <= dirs.size()) {
        size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        std::string dir = dirs.substr(start, end - start);
        if (!dir.empty() && dir[0] == '/') {
            std::string file = HiveFileBelow(dir);
            if (!file.empty() && QFileInfo(QString::fromStdString(file)).isFile()) return file;
        }
        start = end + 1;
    }
    return std::string();
}

// Splits "a\\b\\\\c\\" into its parts, dropping empty ones.
std::string NormalizePath(const char* psz)
{
    std::string out;
    std::string part;
    for (const char* p = psz ? psz : ""; ; ++p) {
        if (*p == '\\' || *p == '\0') {
            if (!part.empty()) {
                if (!out.empty()) out += '\\';
                out += part;
                part.clear();
            }
            if (*p == '\0') break;
        } else {
            part += *p;
        }
    }
    return out;
}

std::string JoinPath(const std::string& a, const std::string& b)
{
    if (a.empty()) return b;
    if (b.empty()) return a;
    return a + "\\" + b;
}

// Makes the key and every missing parent; returns the key and whether it is new.
Key* MakeKey(Hive& hive, const std::string& path, bool* pbNew = nullptr)
{
    if (pbNew) *pbNew = false;
    if (path.empty()) return nullptr;
    size_t pos = 0;
    Key* pKey = nullptr;
    for (;;) {
        size_t next = path.find('\\', pos);
        std::string prefix = path.substr(0, next);
        pKey = hive.Find(prefix);
        if (!pKey) {
            pKey = &hive.Add(prefix);
            if (next == std::string::npos && pbNew) *pbNew = true;
        }
        if (next == std::string::npos) break;
        pos = next + 1;
    }
    return pKey;
}

bool IsChildOf(const std::string& child, const std::string& parent)
{
    if (parent.empty()) return !child.empty();
    return child.size() > parent.size() + 1 && child[parent.size()] == '\\' &&
           SameName(child.substr(0, parent.size()), parent);
}

const char* RootName(RegHive hive)
{
    return hive == RegHive::User ? "HKEY_CURRENT_USER" : "HKEY_LOCAL_MACHINE";
}

bool MatchesRoot(const std::string& root, RegHive hive)
{
    if (hive == RegHive::User) return SameName(root, "HKEY_CURRENT_USER") || SameName(root, "HKCU");
    return SameName(root, "HKEY_LOCAL_MACHINE") || SameName(root, "HKLM");
}

// --- reading a hive file -------------------------------------------------------------------

// The file's text as Windows-1252 bytes: files exported by a current registry editor are
// UTF-16 with a byte-order mark, older ones and ours are 8-bit.
std::string DecodeFileText(const QByteArray& raw)
{
    if (raw.size() >= 2 && (unsigned char)raw[0] == 0xFF && (unsigned char)raw[1] == 0xFE) {
        QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(raw.constData() + 2),
                                          (raw.size() - 2) / 2);
        return FromQString(text).Std();
    }
    if (raw.size() >= 3 && (unsigned char)raw[0] == 0xEF && (unsigned char)raw[1] == 0xBB &&
        (unsigned char)raw[2] == 0xBF)
        return FromQString(QString::fromUtf8(raw.constData() + 3, raw.size() - 3)).Std();
    return std::string(raw.constData(), (size_t)raw.size());
}

// The first quote or backslash at or after pos, or the end.
size_t FindQuoteOrBackslash(const std::string& s, size_t pos)
{
    const char* p = s.data();
    while (pos < s.size() && p[pos] != '"' && p[pos] != '\\') ++pos;
    return pos;
}

// A quoted text starting at s[pos] == '"'; pos ends after the closing quote.
bool ParseQuoted(const std::string& s, size_t& pos, std::string& out)
{
    if (pos >= s.size() || s[pos] != '"') return false;
    out.clear();
    for (++pos; pos < s.size(); ++pos) {
        // Plain runs in one piece: a long value is not built a byte at a time.
        size_t stop = FindQuoteOrBackslash(s, pos);
        out.append(s, pos, stop - pos);
        pos = stop;
        if (pos >= s.size()) break;
        char c = s[pos];
        if (c == '"') { ++pos; return true; }
        if (pos + 1 < s.size()) c = s[++pos];
        out += c;
    }
    return false;
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "aa,bb,..." (blanks and continuation backslashes between bytes are allowed).
bool ParseHexBytes(const std::string& s, size_t pos, std::vector<BYTE>& out)
{
    out.clear();
    std::string token;
    for (size_t i = pos; i <= s.size(); ++i) {
        char c = i < s.size() ? s[i] : ',';
        if (c == ' ' || c == '\t' || c == '\\') continue;
        if (c != ',') {
            if (HexDigit(c) < 0 || token.size() >= 2) return false;
            token += c;
            continue;
        }
        if (token.empty()) {
            if (i < s.size()) return false;     // ",," is no byte
            continue;
        }
        int v = 0;
        for (char d : token) v = v * 16 + HexDigit(d);
        out.push_back((BYTE)v);
        token.clear();
    }
    return true;
}

// One "name"=data line; false when the line is not one.
bool ParseValueLine(const std::string& line, Value& v, bool& bDelete)
{
    size_t pos = 0;
    bDelete = false;
    if (line[0] == '@') {
        v.strName.clear();
        pos = 1;
    } else if (!ParseQuoted(line, pos, v.strName)) {
        return false;
    }
    while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t')) ++pos;
    if (pos >= line.size() || line[pos] != '=') return false;
    ++pos;
    while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t')) ++pos;
    std::string rest = line.substr(pos);
    if (rest == "-") { bDelete = true; return true; }
    if (!rest.empty() && rest[0] == '"') {
        size_t p = 0;
        std::string text;
        if (!ParseQuoted(rest, p, text)) return false;
        v.dwType = REG_SZ;
        v.data.assign(text.begin(), text.end());
        v.data.push_back(0);
        return true;
    }
    std::string lower = Fold(rest.substr(0, std::min<size_t>(rest.size(), 8)));
    if (lower.rfind("dword:", 0) == 0) {
        std::string digits = rest.substr(6);
        if (digits.empty() || digits.size() > 8) return false;
        DWORD dw = 0;
        for (char c : digits) {
            int d = HexDigit(c);
            if (d < 0) return false;
            dw = dw * 16 + (DWORD)d;
        }
        v.dwType = REG_DWORD;
        v.data = {(BYTE)(dw & 0xFF), (BYTE)((dw >> 8) & 0xFF), (BYTE)((dw >> 16) & 0xFF),
                  (BYTE)(dw >> 24)};
        return true;
    }
    if (lower.rfind("hex:", 0) == 0) {
        v.dwType = REG_BINARY;
        return ParseHexBytes(rest, 4, v.data);
    }
    if (lower.rfind("hex(", 0) == 0) {
        size_t close = rest.find("):");
        if (close == std::string::npos || close <= 4) return false;
        std::string type = rest.substr(4, close - 4);
        DWORD dwType = 0;
        for (char c : type) {
            int d = HexDigit(c);
            if (d < 0 || type.size() > 8) return false;
            dwType = dwType * 16 + (DWORD)d;
        }
        v.dwType = dwType;
        return ParseHexBytes(rest, close + 2, v.data);
    }
    return false;
}

std::string TrimBlanks(const std::string& s)
{
    size_t a = s.find_first_not_of(" \t");
    if (a == std::string::npos) return std::string();
    size_t b = s.find_last_not_of(" \t");
    return s.substr(a, b - a + 1);
}

// Lines that do not make sense are passed over: a hand-edited file loses only those lines.
void ParseHive(const std::string& text, RegHive which, Hive& hive)
{
    std::vector<std::string> lines;
    for (size_t start = 0; start <= text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    Key* pKey = nullptr;
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string line = TrimBlanks(lines[i]);
        // A hex value goes on over the following lines while a line ends with a backslash.
        if (line.find("=hex") != std::string::npos) {
            while (!line.empty() && line.back() == '\\' && i + 1 < lines.size()) {
                line.pop_back();
                line += TrimBlanks(lines[++i]);
            }
        }
        if (line.empty() || line[0] == ';') continue;
        if (line[0] == '[') {
            pKey = nullptr;
            size_t close = line.rfind(']');
            if (close == std::string::npos || line.size() < 3 || line[1] == '-') continue;
            std::string full = line.substr(1, close - 1);
            size_t slash = full.find('\\');
            std::string root = full.substr(0, slash);
            if (!MatchesRoot(root, which)) continue;
            std::string path = slash == std::string::npos ? std::string()
                                                          : NormalizePath(full.c_str() + slash);
            if (!path.empty()) pKey = MakeKey(hive, path);
            continue;
        }
        if (!pKey) continue;
        Value v;
        bool bDelete = false;
        if (!ParseValueLine(line, v, bDelete)) continue;
        if (bDelete) {
            pKey->Erase(v.strName);
        } else if (Value* pOld = pKey->Find(v.strName)) {
            *pOld = std::move(v);
        } else {
            pKey->Add(std::move(v));
        }
    }
}

void FileStamp(const std::string& file, long long& nStamp, long long& nSize)
{
    QFileInfo info(QString::fromStdString(file));
    if (!info.exists()) { nStamp = -1; nSize = -1; return; }
    nStamp = info.lastModified().toMSecsSinceEpoch();
    nSize = info.size();
}

// Brings the hive in line with its file: read again when the file changed or moved. A file
// larger than a hive may be is not read at all, and the hive refuses every change, so that
// the file stays as it is.
Hive& LoadHive(RegHive which)
{
    Hive& hive = HiveData(which);
    std::string file = which == RegHive::User ? UserFile() : MachineFile();
    long long nStamp, nSize;
    FileStamp(file, nStamp, nSize);
    if (file == hive.strFile && nStamp == hive.nStamp && nSize == hive.nSize) return hive;
    hive.Clear();
    hive.strFile = file;
    hive.nStamp = nStamp;
    hive.nSize = nSize;
    hive.bTooLarge = nSize > (long long)REG_MAX_HIVE_FILE;
    if (!file.empty() && nStamp >= 0 && !hive.bTooLarge) {
        QFile f(QString::fromStdString(file));
        if (f.open(QIODevice::ReadOnly)) {
            // The file may have grown since it was measured.
            QByteArray raw = f.read((qint64)REG_MAX_HIVE_FILE + 1);
            if (raw.size() > (qsizetype)REG_MAX_HIVE_FILE) hive.bTooLarge = true;
            else ParseHive(DecodeFileText(raw), which, hive);
        }
    }
    return hive;
}

// --- writing the user's hive ----------------------------------------------------------------

std::string QuoteText(const std::string& s)
{
    std::string out = "\"";
    for (size_t pos = 0; pos < s.size();) {
        size_t stop = FindQuoteOrBackslash(s, pos);
        out.append(s, pos, stop - pos);
        if (stop < s.size()) {
            out += '\\';
            out += s[stop];
        }
        pos = stop + 1;
    }
    return out + "\"";
}

bool IsPlainText(const Value& v)
{
    if (v.dwType != REG_SZ || v.data.empty() || v.data.back() != 0) return false;
    for (size_t i = 0; i + 1 < v.data.size(); ++i)
        if (v.data[i] == 0 || v.data[i] == '\r' || v.data[i] == '\n') return false;
    return true;
}

std::string FormatValue(const Value& v)
{
    std::string line = v.strName.empty() ? std::string("@") : QuoteText(v.strName);
    line += '=';
    char buf[32];
    if (IsPlainText(v))
        return line + QuoteText(std::string(v.data.begin(), v.data.end() - 1));
    if (v.dwType == REG_DWORD && v.data.size() == 4) {
        DWORD dw = v.data[0] | (v.data[1] << 8) | (v.data[2] << 16) | ((DWORD)v.data[3] << 24);
        std::snprintf(buf, sizeof buf, "dword:%08x", (unsigned)dw);
        return line + buf;
    }
    if (v.dwType == REG_BINARY) {
        line += "hex:";
    } else {
        std::snprintf(buf, sizeof buf, "hex(%x):", (unsigned)v.dwType);
        line += buf;
    }
    size_t nWidth = line.size();
    for (size_t i = 0; i < v.data.size(); ++i) {
        std::snprintf(buf, sizeof buf, "%02x", v.data[i]);
        line += buf;
        nWidth += 2;
        if (i + 1 < v.data.size()) {
            line += ',';
            ++nWidth;
            if (nWidth > 76) { line += "\\\n  "; nWidth = 2; }
        }
    }
    return line;
}

// Writes the user's hive through a temporary file renamed over the old one. A write that fails
// leaves the old file as it was, and the hive is read from it again at the next call, so that
// what a call reports as failed is not kept either.
bool SaveUserHive()
{
    Hive& hive = HiveData(RegHive::User);
    std::string text = "REGEDIT4\n";
    for (const Key& k : hive.keys) {
        text += "\n[";
        text += RootName(RegHive::User);
        text += "\\" + k.strPath + "]\n";
        for (const Value& v : k.values) text += FormatValue(v) + "\n";
    }
    // A hive that could not be read again is not written.
    if (hive.strFile.empty() || hive.bTooLarge || text.size() > REG_MAX_HIVE_FILE) {
        hive.Invalidate();
        return false;
    }
    QDir().mkpath(QFileInfo(QString::fromStdString(hive.strFile)).absolutePath());
    CAtomicFile f;
    try {
        if (!f.Open(NameFromNative(hive.strFile))) {
            hive.Invalidate();
            return false;
        }
        f.Write(text.data(), (UINT)text.size());
        f.Commit();
    } catch (const CFileException&) {
        f.Abort();
        hive.Invalidate();
        return false;
    }
    FileStamp(hive.strFile, hive.nStamp, hive.nSize);
    return true;
}

LONG SaveResult() { return SaveUserHive() ? ERROR_SUCCESS : ERROR_WRITE_FAULT; }

// --- handles --------------------------------------------------------------------------------

// One registry call's hold on a key: the registry's lock for the length of the call, the hive
// and the key path that a handle (and a sub-key below it) name, and what the handle may do.
class CKeyAccess
{
public:
    // False for a handle that is not open.
    bool Resolve(HKEY hKey, LPCSTR lpSubKey = nullptr)
    {
        if (hKey == HKEY_CURRENT_USER) {
            m_hive = RegHive::User;
            m_sam = KEY_ALL_ACCESS;
        } else if (hKey == HKEY_LOCAL_MACHINE) {
            m_hive = RegHive::Machine;
            m_sam = KEY_READ;
        } else if (g_handles.count(hKey)) {
            m_hive = hKey->hive;
            m_strPath = hKey->strPath;
            m_sam = hKey->sam;
        } else {
            return false;
        }
        if (lpSubKey) m_strPath = JoinPath(m_strPath, NormalizePath(lpSubKey));
        return true;
    }
    // The hive, in line with its file.
    Hive& Load() { return LoadHive(m_hive); }
    // The key itself, or null for a hive's root or a key that is gone.
    Key* FindKey() { return m_strPath.empty() ? nullptr : Load().Find(m_strPath); }
    bool Exists() { return m_strPath.empty() || Load().Find(m_strPath) != nullptr; }
    // The machine's hive is read only, and so is a hive whose file is too large.
    bool ReadOnly() { return m_hive == RegHive::Machine || Load().bTooLarge; }
    HKEY NewHandle(REGSAM sam) const
    {
        HKEY h = new HKEY__{m_hive, m_strPath, sam};
        g_handles.insert(h);
        return h;
    }

    RegHive m_hive = RegHive::User;
    std::string m_strPath;
    REGSAM m_sam = 0;

private:
    std::lock_guard<std::mutex> m_lock{g_mutex};
};

bool Writes(REGSAM sam) { return (sam & (KEY_SET_VALUE | KEY_CREATE_SUB_KEY)) != 0; }

std::string ValueName(LPCSTR lpValueName) { return lpValueName ? lpValueName : ""; }

} // namespace

LONG RegOpenKeyEx(HKEY hKey, LPCSTR lpSubKey, DWORD ulOptions, REGSAM samDesired, PHKEY phkResult)
{
    if (!phkResult) return ERROR_INVALID_PARAMETER;
    *phkResult = nullptr;
    CKeyAccess key;
    if (!key.Resolve(hKey, lpSubKey)) return ERROR_INVALID_HANDLE;
    if (key.m_hive == RegHive::Machine && Writes(samDesired)) return ERROR_ACCESS_DENIED;
    if (!key.Exists()) return ERROR_FILE_NOT_FOUND;
    *phkResult = key.NewHandle(samDesired);
    return ERROR_SUCCESS;
}

LONG RegCreateKeyEx(HKEY hKey, LPCSTR lpSubKey, DWORD Reserved, LPSTR lpClass, DWORD dwOptions,
                    REGSAM samDesired, void* lpSecurityAttributes, PHKEY phkResult,
                    LPDWORD lpdwDisposition)
{
    if (!phkResult) return ERROR_INVALID_PARAMETER;
    *phkResult = nullptr;
    CKeyAccess key;
    if (!key.Resolve(hKey, lpSubKey)) return ERROR_INVALID_HANDLE;
    if (key.Exists()) {
        if (key.m_hive == RegHive::Machine && Writes(samDesired)) return ERROR_ACCESS_DENIED;
        if (lpdwDisposition) *lpdwDisposition = REG_OPENED_EXISTING_KEY;
        *phkResult = key.NewHandle(samDesired);
        return ERROR_SUCCESS;
    }
    if (key.ReadOnly() || !(key.m_sam & KEY_CREATE_SUB_KEY)) return ERROR_ACCESS_DENIED;
    MakeKey(key.Load(), key.m_strPath);
    if (LONG r = SaveResult()) return r;
    if (lpdwDisposition) *lpdwDisposition = REG_CREATED_NEW_KEY;
    *phkResult = key.NewHandle(samDesired);
    return ERROR_SUCCESS;
}

LONG RegQueryValueEx(HKEY hKey, LPCSTR lpValueName, LPDWORD lpReserved, LPDWORD lpType,
                     LPBYTE lpData, LPDWORD lpcbData)
{
    if (lpData && !lpcbData) return ERROR_INVALID_PARAMETER;
    CKeyAccess key;
    if (!key.Resolve(hKey)) return ERROR_INVALID_HANDLE;
    if (!(key.m_sam & KEY_QUERY_VALUE)) return ERROR_ACCESS_DENIED;
    Key* pKey = key.FindKey();
    Value* pValue = pKey ? pKey->Find(ValueName(lpValueName)) : nullptr;
    if (!pValue) return ERROR_FILE_NOT_FOUND;
    if (lpType) *lpType = pValue->dwType;
    DWORD nSize = (DWORD)pValue->data.size();
    if (!lpData) {
        if (lpcbData) *lpcbData = nSize;
        return ERROR_SUCCESS;
    }
    if (*lpcbData < nSize) {
        *lpcbData = nSize;
        return ERROR_MORE_DATA;
    }
    if (nSize) std::memcpy(lpData, pValue->data.data(), nSize);
    *lpcbData = nSize;
    return ERROR_SUCCESS;
}

LONG RegSetValueEx(HKEY hKey, LPCSTR lpValueName, DWORD Reserved, DWORD dwType,
                   const BYTE* lpData, DWORD cbData)
{
    if (cbData && !lpData) return ERROR_INVALID_PARAMETER;
    CKeyAccess key;
    if (!key.Resolve(hKey)) return ERROR_INVALID_HANDLE;
    if (key.ReadOnly() || !(key.m_sam & KEY_SET_VALUE) || key.m_strPath.empty())
        return ERROR_ACCESS_DENIED;
    Key* pKey = key.FindKey();
    if (!pKey) return ERROR_KEY_DELETED;
    std::vector<BYTE> data(lpData, lpData + cbData);
    if (Value* pOld = pKey->Find(ValueName(lpValueName))) {
        pOld->dwType = dwType;
        pOld->data = std::move(data);
    } else {
        pKey->Add(Value{ValueName(lpValueName), dwType, std::move(data)});
    }
    return SaveResult();
}

LONG RegDeleteValue(HKEY hKey, LPCSTR lpValueName)
{
    CKeyAccess key;
    if (!key.Resolve(hKey)) return ERROR_INVALID_HANDLE;
    if (key.ReadOnly() || !(key.m_sam & KEY_SET_VALUE)) return ERROR_ACCESS_DENIED;
    Key* pKey = key.FindKey();
    if (!pKey || !pKey->Erase(ValueName(lpValueName))) return ERROR_FILE_NOT_FOUND;
    return SaveResult();
}

LONG RegDeleteKey(HKEY hKey, LPCSTR lpSubKey)
{
    CKeyAccess key;
    if (!key.Resolve(hKey, lpSubKey)) return ERROR_INVALID_HANDLE;
    if (key.ReadOnly() || key.m_strPath.empty()) return ERROR_ACCESS_DENIED;
    Hive& hive = key.Load();
    if (!key.FindKey()) return ERROR_FILE_NOT_FOUND;
    for (const Key& k : hive.keys)
        if (IsChildOf(k.strPath, key.m_strPath)) return ERROR_ACCESS_DENIED;
    hive.Erase(key.m_strPath);
    return SaveResult();
}

LONG RegEnumKeyEx(HKEY hKey, DWORD dwIndex, LPSTR lpName, LPDWORD lpcchName, LPDWORD lpReserved,
                  LPSTR lpClass, LPDWORD lpcchClass, void* lpftLastWriteTime)
{
    if (!lpName || !lpcchName) return ERROR_INVALID_PARAMETER;
    CKeyAccess key;
    if (!key.Resolve(hKey)) return ERROR_INVALID_HANDLE;
    if (!key.Exists()) return ERROR_KEY_DELETED;
    const std::string& path = key.m_strPath;
    DWORD n = 0;
    for (const Key& k : key.Load().keys) {
        if (!IsChildOf(k.strPath, path)) continue;
        std::string rest = path.empty() ? k.strPath : k.strPath.substr(path.size() + 1);
        if (rest.find('\\') != std::string::npos) continue;   // a grandchild
        if (n++ != dwIndex) continue;
        if (*lpcchName <= rest.size()) {
            *lpcchName = (DWORD)rest.size() + 1;
            return ERROR_MORE_DATA;
        }
        std::memcpy(lpName, rest.c_str(), rest.size() + 1);
        *lpcchName = (DWORD)rest.size();
        if (lpcchClass) *lpcchClass = 0;
        if (lpClass) lpClass[0] = '\0';
        return ERROR_SUCCESS;
    }
    return ERROR_NO_MORE_ITEMS;
}

LONG RegFlushKey(HKEY hKey)
{
    CKeyAccess key;
    // Every change is on disk already.
    return key.Resolve(hKey) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

LONG RegCloseKey(HKEY hKey)
{
    CKeyAccess key;
    if (hKey == HKEY_CURRENT_USER || hKey == HKEY_LOCAL_MACHINE || hKey == HKEY_CLASSES_ROOT ||
        hKey == HKEY_USERS)
        return ERROR_SUCCESS;
    if (!key.Resolve(hKey)) return ERROR_INVALID_HANDLE;
    g_handles.erase(hKey);
    delete hKey;
    return ERROR_SUCCESS;
}

CString RegSetApplicationName(LPCSTR lpszAppName)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    CString strOld(g_szAppName);
    std::string name = lpszAppName ? lpszAppName : "";
    // Only a plain folder name: nothing that climbs out of the configuration folder.
    if (name == "." || name == ".." || name.find('/') != std::string::npos ||
        name.size() >= sizeof g_szAppName)
        name.clear();
    std::memcpy(g_szAppName, name.c_str(), name.size() + 1);
    return strOld;
}

CString RegUserHivePath()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    return NameFromNative(UserFile());
}

CString RegMachineHivePath()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    return NameFromNative(MachineFile());
}

BOOL RegHiveTooLarge(HKEY hRootKey)
{
    CKeyAccess key;
    if (hRootKey != HKEY_CURRENT_USER && hRootKey != HKEY_LOCAL_MACHINE) return FALSE;
    key.Resolve(hRootKey);
    return key.Load().bTooLarge ? TRUE : FALSE;
}
