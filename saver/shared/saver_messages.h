// The screen saver's message boxes: texts from the string table, caption "Error".
#pragma once

#include "mfc/mfc.h"
#include "resources/saver_resource_ids.h"

CString LoadSaverString(UINT id);

// MessageBox with string `id` as text and "Error" as caption, OK button.
int ShowSaverError(UINT id, HWND owner = nullptr);
