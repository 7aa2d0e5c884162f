#pragma once
// The registry calls over two hive files in the registry editor's text form (REGEDIT4), in a
// folder named for the application (its name in lower case, say "app"): HKEY_CURRENT_USER is
// $XDG_CONFIG_HOME/app/registry.reg (read and written), and HKEY_LOCAL_MACHINE is the first
// $XDG_CONFIG_DIRS folder (default /etc/xdg) holding app/registry.reg (read only: an
// administrator installs it, or copies an export made on Windows there). Key and value names
// compare without regard to case, as Windows does. Every change is written to the user's file
// at once, through a temporary file and a rename; a change that cannot be written is reported
// and not kept.
#include "platform/base/String.h"
#include "platform/base/LastError.h"

struct HKEY__;
typedef HKEY__* HKEY;
typedef HKEY* PHKEY;
typedef DWORD* LPDWORD;
typedef DWORD REGSAM;

#define HKEY_CLASSES_ROOT   ((HKEY)(ULONG_PTR)0x80000000)
#define HKEY_CURRENT_USER   ((HKEY)(ULONG_PTR)0x80000001)
#define HKEY_LOCAL_MACHINE  ((HKEY)(ULONG_PTR)0x80000002)
#define HKEY_USERS          ((HKEY)(ULONG_PTR)0x80000003)

#define REG_NONE                0
#define REG_SZ                  1
#define REG_EXPAND_SZ           2
#define REG_BINARY              3
#define REG_DWORD               4
#define REG_MULTI_SZ            7

#define KEY_QUERY_VALUE         0x0001
#define KEY_SET_VALUE           0x0002
#define KEY_CREATE_SUB_KEY      0x0004
#define KEY_ENUMERATE_SUB_KEYS  0x0008
#define KEY_NOTIFY              0x0010
#define KEY_READ                0x20019
#define KEY_WRITE               0x20006
#define KEY_ALL_ACCESS          0xF003F

#define REG_OPTION_NON_VOLATILE 0x00000000
#define REG_CREATED_NEW_KEY     0x00000001
#define REG_OPENED_EXISTING_KEY 0x00000002

LONG RegOpenKeyEx(HKEY hKey, LPCSTR lpSubKey, DWORD ulOptions, REGSAM samDesired, PHKEY phkResult);
LONG RegCreateKeyEx(HKEY hKey, LPCSTR lpSubKey, DWORD Reserved, LPSTR lpClass, DWORD dwOptions,
                    REGSAM samDesired, void* lpSecurityAttributes, PHKEY phkResult,
                    LPDWORD lpdwDisposition);
// With lpData null, only the size is given back. A buffer that is too small gives
// ERROR_MORE_DATA and the size needed. Texts come back with their terminating zero.
LONG RegQueryValueEx(HKEY hKey, LPCSTR lpValueName, LPDWORD lpReserved, LPDWORD lpType,
                     LPBYTE lpData, LPDWORD lpcbData);
LONG RegSetValueEx(HKEY hKey, LPCSTR lpValueName, DWORD Reserved, DWORD dwType,
                   const BYTE* lpData, DWORD cbData);
LONG RegDeleteValue(HKEY hKey, LPCSTR lpValueName);
// Deletes a key that has no sub-keys of its own.
LONG RegDeleteKey(HKEY hKey, LPCSTR lpSubKey);
// The name of the sub-key at an index (in the order the keys were made), ERROR_NO_MORE_ITEMS past the end.
LONG RegEnumKeyEx(HKEY hKey, DWORD dwIndex, LPSTR lpName, LPDWORD lpcchName, LPDWORD lpReserved,
                  LPSTR lpClass, LPDWORD lpcchClass, void* lpftLastWriteTime);
LONG RegFlushKey(HKEY hKey);
LONG RegCloseKey(HKEY hKey);

// The application whose hive files these are (its object names itself at construction); gives
// back the name it replaces. Until a name is given there are no hive files: nothing is read
// and every change fails. A name that is no plain folder name ("..", "a/b") counts as none.
CString RegSetApplicationName(LPCSTR lpszAppName);

// The hive files in use now (they follow the environment at each call).
CString RegUserHivePath();
CString RegMachineHivePath();       // empty when no system folder holds one

// A hive file larger than this is neither read nor written: its keys are absent, every change
// to them is refused, and the file stays as it is.
const DWORD REG_MAX_HIVE_FILE = 8u << 20;
// TRUE when the file of that hive (HKEY_CURRENT_USER or HKEY_LOCAL_MACHINE) is too large.
BOOL RegHiveTooLarge(HKEY hRootKey);
