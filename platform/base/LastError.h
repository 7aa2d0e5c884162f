#pragma once
// The calling thread's last error code, as the platform's calls leave it.
#include "platform/base/Types.h"

#define ERROR_SUCCESS           0L
#define ERROR_FILE_NOT_FOUND    2L
#define ERROR_ACCESS_DENIED     5L
#define ERROR_INVALID_HANDLE    6L
#define ERROR_WRITE_FAULT       29L
#define ERROR_INVALID_PARAMETER 87L
#define ERROR_MORE_DATA         234L
#define ERROR_NO_MORE_ITEMS     259L
#define ERROR_KEY_DELETED       1018L


DWORD GetLastError();
void SetLastError(DWORD dwErrCode);
