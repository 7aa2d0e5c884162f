#include "platform/base/Registry.h"
#include "platform/base/Cp1252.h"
#include "platform/base/QtString.h"
#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QDir>
#include <QSaveFile>
#include <QString>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <set>
#include <string>
#include <vector>

struct HKEY__
{
    int nHive;              // 0 current user, 1 local machine
    std::string strPath;    // below the hive's root, parts joined by '\', no outer backslashes
    REGSAM sam;
};

namespace {

const char* const kStoreFile = "vintrello/registry.reg";

struct Value
{
    std::string strName;
    DWORD dwType;
    std::vector<BYTE> data;
};

struct Key
{
    std::string strPath;
    std::vector<Value> values;
};

struct Hive
{
    std::string strFile;        // the file the keys came from ("" when none)
    long long nStamp = -1;      // its modification time and size when read or written
    long long nSize = -1;
    std::vector<Key> keys;      // in the order they were made; parents before children
};

std::mutex g_mutex;
Hive g_hives[2];
std::set<HKEY__*> g_handles;

std::string Fold(const std::string& s)
{
    std::string r(s);
    for (char& c : r)
        if (c >= 'A' && c <= 'Z') c = (char)(c - 'A' + 'a');
    return r;
}

bool SameName(const std::string& a, const std::string& b) { return Fold(a) == Fold(b); }

// The value of that name in a key (names compare without case), or the end of its values.
std::vector<Value>::iterator FindValue(Key& key, const std::string& strName)
{
    return std::find_if(key.values.begin(), key.values.end(),
                        [&](const Value& o) { return SameName(o.strName, strName); });
}

std::string EnvPath(const char* name)
{
    const char* v = std::getenv(name);
    return (v && v[0] == '/') ? std::string(v) : std::string();
}

std::string UserFile()
{
    std::string base = EnvPath("XDG_CONFIG_HOME");
    if (base.empty()) {
        std::string home = EnvPath("HOME");
        if (home.empty()) home = QDir::homePath().toStdString();
        base = home + "/.config";
    }
    return base + "/" + kStoreFile;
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
            std::string file = dir + "/" + kStoreFile;
            if (QFileInfo(QString::fromStdString(file)).isFile()) return file;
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

Key* FindKey(Hive& hive, const std::string& path)
{
    for (Key& k : hive.keys)
        if (SameName(k.strPath, path)) return &k;
    return nullptr;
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
        pKey = FindKey(hive, prefix);
        if (!pKey) {
            hive.keys.push_back(Key{prefix, {}});
            pKey = &hive.keys.back();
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

const char* RootName(int nHive) { return nHive == 0 ? "HKEY_CURRENT_USER" : "HKEY_LOCAL_MACHINE"; }

bool MatchesRoot(const std::string& root, int nHive)
{
    if (nHive == 0) return SameName(root, "HKEY_CURRENT_USER") || SameName(root, "HKCU");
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

// A quoted text starting at s[pos] == '"'; pos ends after the closing quote.
bool ParseQuoted(const std::string& s, size_t& pos, std::string& out)
{
    if (pos >= s.size() || s[pos] != '"') return false;
    out.clear();
    for (++pos; pos < s.size(); ++pos) {
        char c = s[pos];
        if (c == '"') { ++pos; return true; }
        if (c == '\\' && pos + 1 < s.size()) c = s[++pos];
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
void ParseHive(const std::string& text, int nHive, Hive& hive)
{
    std::vector<std::string> lines;
    std::string cur;
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == '\n') {
            if (!cur.empty() && cur.back() == '\r') cur.pop_back();
            lines.push_back(cur);
            cur.clear();
        } else {
            cur += text[i];
        }
    }
    Key* pKey = nullptr;
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string line = TrimBlanks(lines[i]);
        // A hex value goes on over the following lines while a line ends with a backslash.
        while (!line.empty() && line.back() == '\\' && line.find("=hex") != std::string::npos &&
               i + 1 < lines.size()) {
            line.pop_back();
            line += TrimBlanks(lines[++i]);
        }
        if (line.empty() || line[0] == ';') continue;
        if (line[0] == '[') {
            pKey = nullptr;
            size_t close = line.rfind(']');
            if (close == std::string::npos || line.size() < 3 || line[1] == '-') continue;
            std::string full = line.substr(1, close - 1);
            size_t slash = full.find('\\');
            std::string root = full.substr(0, slash);
            if (!MatchesRoot(root, nHive)) continue;
            std::string path = slash == std::string::npos ? std::string()
                                                          : NormalizePath(full.c_str() + slash);
            if (!path.empty()) pKey = MakeKey(hive, path);
            continue;
        }
        if (!pKey) continue;
        Value v;
        bool bDelete = false;
        if (!ParseValueLine(line, v, bDelete)) continue;
        auto it = FindValue(*pKey, v.strName);
        if (bDelete) {
            if (it != pKey->values.end()) pKey->values.erase(it);
        } else if (it != pKey->values.end()) {
            *it = v;
        } else {
            pKey->values.push_back(v);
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

// Brings the hive in line with its file: read again when the file changed or moved.
Hive& LoadHive(int nHive)
{
    Hive& hive = g_hives[nHive];
    std::string file = nHive == 0 ? UserFile() : MachineFile();
    long long nStamp, nSize;
    FileStamp(file, nStamp, nSize);
    if (file == hive.strFile && nStamp == hive.nStamp && nSize == hive.nSize) return hive;
    hive.keys.clear();
    hive.strFile = file;
    hive.nStamp = nStamp;
    hive.nSize = nSize;
    if (!file.empty() && nStamp >= 0) {
        QFile f(QString::fromStdString(file));
        if (f.open(QIODevice::ReadOnly)) ParseHive(DecodeFileText(f.readAll()), nHive, hive);
    }
    return hive;
}

// --- writing the user's hive ----------------------------------------------------------------

std::string QuoteText(const std::string& s)
{
    std::string out = "\"";
    for (char c : s) {
        if (c == '\\' || c == '"') out += '\\';
        out += c;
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

bool SaveUserHive()
{
    Hive& hive = g_hives[0];
    std::string text = "REGEDIT4\n";
    for (const Key& k : hive.keys) {
        text += "\n[";
        text += RootName(0);
        text += "\\" + k.strPath + "]\n";
        for (const Value& v : k.values) text += FormatValue(v) + "\n";
    }
    QString path = QString::fromStdString(hive.strFile);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return false;
    if (f.write(text.data(), (qint64)text.size()) != (qint64)text.size()) {
        f.cancelWriting();
        return false;
    }
    if (!f.commit()) return false;
    FileStamp(hive.strFile, hive.nStamp, hive.nSize);
    return true;
}

// --- handles --------------------------------------------------------------------------------

// The hive and key path a handle names; false for a handle that is not open.
bool Resolve(HKEY hKey, int& nHive, std::string& path, REGSAM& sam)
{
    if (hKey == HKEY_CURRENT_USER) { nHive = 0; path.clear(); sam = KEY_ALL_ACCESS; return true; }
    if (hKey == HKEY_LOCAL_MACHINE) { nHive = 1; path.clear(); sam = KEY_READ; return true; }
    if (!g_handles.count(hKey)) return false;
    nHive = hKey->nHive;
    path = hKey->strPath;
    sam = hKey->sam;
    return true;
}

HKEY NewHandle(int nHive, const std::string& path, REGSAM sam)
{
    HKEY h = new HKEY__{nHive, path, sam};
    g_handles.insert(h);
    return h;
}

bool KeyExists(Hive& hive, const std::string& path)
{
    return path.empty() || FindKey(hive, path) != nullptr;
}

} // namespace

LONG RegOpenKeyEx(HKEY hKey, LPCSTR lpSubKey, DWORD ulOptions, REGSAM samDesired, PHKEY phkResult)
{
    if (!phkResult) return ERROR_INVALID_PARAMETER;
    *phkResult = nullptr;
    std::lock_guard<std::mutex> lock(g_mutex);
    int nHive;
    std::string base;
    REGSAM sam;
    if (!Resolve(hKey, nHive, base, sam)) return ERROR_INVALID_HANDLE;
    if (nHive == 1 && (samDesired & (KEY_SET_VALUE | KEY_CREATE_SUB_KEY)))
        return ERROR_ACCESS_DENIED;
    Hive& hive = LoadHive(nHive);
    std::string path = JoinPath(base, NormalizePath(lpSubKey));
    if (!KeyExists(hive, path)) return ERROR_FILE_NOT_FOUND;
    *phkResult = NewHandle(nHive, path, samDesired);
    return ERROR_SUCCESS;
}

LONG RegCreateKeyEx(HKEY hKey, LPCSTR lpSubKey, DWORD Reserved, LPSTR lpClass, DWORD dwOptions,
                    REGSAM samDesired, void* lpSecurityAttributes, PHKEY phkResult,
                    LPDWORD lpdwDisposition)
{
    if (!phkResult) return ERROR_INVALID_PARAMETER;
    *phkResult = nullptr;
    std::lock_guard<std::mutex> lock(g_mutex);
    int nHive;
    std::string base;
    REGSAM sam;
    if (!Resolve(hKey, nHive, base, sam)) return ERROR_INVALID_HANDLE;
    Hive& hive = LoadHive(nHive);
    std::string path = JoinPath(base, NormalizePath(lpSubKey));
    if (KeyExists(hive, path)) {
        if (nHive == 1 && (samDesired & (KEY_SET_VALUE | KEY_CREATE_SUB_KEY)))
            return ERROR_ACCESS_DENIED;
        if (lpdwDisposition) *lpdwDisposition = REG_OPENED_EXISTING_KEY;
        *phkResult = NewHandle(nHive, path, samDesired);
        return ERROR_SUCCESS;
    }
    if (nHive == 1 || !(sam & KEY_CREATE_SUB_KEY)) return ERROR_ACCESS_DENIED;
    bool bNew = false;
    MakeKey(hive, path, &bNew);
    if (!SaveUserHive()) return ERROR_WRITE_FAULT;
    if (lpdwDisposition) *lpdwDisposition = REG_CREATED_NEW_KEY;
    *phkResult = NewHandle(nHive, path, samDesired);
    return ERROR_SUCCESS;
}

LONG RegQueryValueEx(HKEY hKey, LPCSTR lpValueName, LPDWORD lpReserved, LPDWORD lpType,
                     LPBYTE lpData, LPDWORD lpcbData)
{
    if (lpData && !lpcbData) return ERROR_INVALID_PARAMETER;
    std::lock_guard<std::mutex> lock(g_mutex);
    int nHive;
    std::string path;
    REGSAM sam;
    if (!Resolve(hKey, nHive, path, sam)) return ERROR_INVALID_HANDLE;
    if (!(sam & KEY_QUERY_VALUE)) return ERROR_ACCESS_DENIED;
    Hive& hive = LoadHive(nHive);
    Key* pKey = path.empty() ? nullptr : FindKey(hive, path);
    if (!pKey) return ERROR_FILE_NOT_FOUND;
    auto it = FindValue(*pKey, lpValueName ? lpValueName : "");
    if (it == pKey->values.end()) return ERROR_FILE_NOT_FOUND;
    if (lpType) *lpType = it->dwType;
    DWORD nSize = (DWORD)it->data.size();
    if (!lpData) {
        if (lpcbData) *lpcbData = nSize;
        return ERROR_SUCCESS;
    }
    if (*lpcbData < nSize) {
        *lpcbData = nSize;
        return ERROR_MORE_DATA;
    }
    if (nSize) std::memcpy(lpData, it->data.data(), nSize);
    *lpcbData = nSize;
    return ERROR_SUCCESS;
}

LONG RegSetValueEx(HKEY hKey, LPCSTR lpValueName, DWORD Reserved, DWORD dwType,
                   const BYTE* lpData, DWORD cbData)
{
    if (cbData && !lpData) return ERROR_INVALID_PARAMETER;
    std::lock_guard<std::mutex> lock(g_mutex);
    int nHive;
    std::string path;
    REGSAM sam;
    if (!Resolve(hKey, nHive, path, sam)) return ERROR_INVALID_HANDLE;
    if (nHive == 1 || !(sam & KEY_SET_VALUE) || path.empty()) return ERROR_ACCESS_DENIED;
    Hive& hive = LoadHive(nHive);
    Key* pKey = FindKey(hive, path);
    if (!pKey) return ERROR_KEY_DELETED;
    Value v{lpValueName ? lpValueName : "", dwType,
            std::vector<BYTE>(lpData, lpData + cbData)};
    auto it = FindValue(*pKey, v.strName);
    if (it != pKey->values.end()) {
        it->dwType = v.dwType;
        it->data = v.data;
    } else {
        pKey->values.push_back(v);
    }
    return SaveUserHive() ? ERROR_SUCCESS : ERROR_WRITE_FAULT;
}

LONG RegDeleteValue(HKEY hKey, LPCSTR lpValueName)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    int nHive;
    std::string path;
    REGSAM sam;
    if (!Resolve(hKey, nHive, path, sam)) return ERROR_INVALID_HANDLE;
    if (nHive == 1 || !(sam & KEY_SET_VALUE)) return ERROR_ACCESS_DENIED;
    Hive& hive = LoadHive(nHive);
    Key* pKey = path.empty() ? nullptr : FindKey(hive, path);
    if (!pKey) return ERROR_FILE_NOT_FOUND;
    auto it = FindValue(*pKey, lpValueName ? lpValueName : "");
    if (it == pKey->values.end()) return ERROR_FILE_NOT_FOUND;
    pKey->values.erase(it);
    return SaveUserHive() ? ERROR_SUCCESS : ERROR_WRITE_FAULT;
}

LONG RegDeleteKey(HKEY hKey, LPCSTR lpSubKey)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    int nHive;
    std::string base;
    REGSAM sam;
    if (!Resolve(hKey, nHive, base, sam)) return ERROR_INVALID_HANDLE;
    if (nHive == 1) return ERROR_ACCESS_DENIED;
    Hive& hive = LoadHive(nHive);
    std::string path = JoinPath(base, NormalizePath(lpSubKey));
    if (path.empty()) return ERROR_ACCESS_DENIED;
    auto it = std::find_if(hive.keys.begin(), hive.keys.end(),
                           [&](const Key& k) { return SameName(k.strPath, path); });
    if (it == hive.keys.end()) return ERROR_FILE_NOT_FOUND;
    for (const Key& k : hive.keys)
        if (IsChildOf(k.strPath, path)) return ERROR_ACCESS_DENIED;
    hive.keys.erase(it);
    return SaveUserHive() ? ERROR_SUCCESS : ERROR_WRITE_FAULT;
}

LONG RegEnumKeyEx(HKEY hKey, DWORD dwIndex, LPSTR lpName, LPDWORD lpcchName, LPDWORD lpReserved,
                  LPSTR lpClass, LPDWORD lpcchClass, void* lpftLastWriteTime)
{
    if (!lpName || !lpcchName) return ERROR_INVALID_PARAMETER;
    std::lock_guard<std::mutex> lock(g_mutex);
    int nHive;
    std::string path;
    REGSAM sam;
    if (!Resolve(hKey, nHive, path, sam)) return ERROR_INVALID_HANDLE;
    Hive& hive = LoadHive(nHive);
    if (!KeyExists(hive, path)) return ERROR_KEY_DELETED;
    DWORD n = 0;
    for (const Key& k : hive.keys) {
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
    std::lock_guard<std::mutex> lock(g_mutex);
    int nHive;
    std::string path;
    REGSAM sam;
    // Every change is on disk already.
    return Resolve(hKey, nHive, path, sam) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

LONG RegCloseKey(HKEY hKey)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    if (hKey == HKEY_CURRENT_USER || hKey == HKEY_LOCAL_MACHINE || hKey == HKEY_CLASSES_ROOT ||
        hKey == HKEY_USERS)
        return ERROR_SUCCESS;
    if (!g_handles.erase(hKey)) return ERROR_INVALID_HANDLE;
    delete hKey;
    return ERROR_SUCCESS;
}

CString RegUserHivePath() { return NameFromNative(UserFile()); }
CString RegMachineHivePath() { return NameFromNative(MachineFile()); }
