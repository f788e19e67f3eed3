// What the uninstaller removes for the screen saver named on its command line.
#pragma once

#include "mfc/mfc.h"

#include <optional>
#include <vector>

struct UninstallTarget {
    CString saverPath;     // absolute, "<folder>\<title>.scr"
    CString title;         // the name without ".scr": the uninstall entry's key
    CString themeDataPath; // "<folder>\<title>.dat"
};

// The saver behind a command line: surrounding quotes go, the path is made absolute. Only what
// the installer recorded is found: "<system folder>\<title>.scr" whose uninstall entry (named
// after the title) names it, whether the file is still there or not. Anything else (another
// folder, another program's saver, a host path) is nothing, so that no other program's file or
// uninstall entry can be removed.
std::optional<UninstallTarget> FindUninstallTarget(const CString& commandPath);

// Deletes the saver and its theme data file (both are always tried) and the uninstall entry
// with its sub-keys. TRUE when both files were deleted and the entry is gone (an entry that was
// gone already counts as removed). The files that were not there to delete are added to
// `missing`, and `entryKept` tells whether the entry could not be removed, when they are given.
BOOL RemoveInstalledSaver(const UninstallTarget& target, std::vector<CString>* missing = nullptr,
                          bool* entryKept = nullptr);

// The uninstall entry's key under HKEY_LOCAL_MACHINE.
CString UninstallEntryKey(const UninstallTarget& target);

// Deletes `subKey` of `root` with all its sub-keys; the result of deleting `subKey` itself.
LONG DeleteRegKeyTree(HKEY root, LPCTSTR subKey);
