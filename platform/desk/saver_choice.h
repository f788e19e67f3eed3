// What Display Properties offers and stores: the screen savers of the system folder, the one
// the profile names as active, and the wait.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace lv::desk {

struct SaverFile {
    std::string title; // the file's name without ".scr"
    std::string path;  // Windows path
};

// Every "*.scr" of the system folder, by title.
std::vector<SaverFile> installed_savers();

// The index in `savers` of the active saver: the one "SCRNSAVE.EXE" names (its long or short
// path) while saving is on; nothing for none.
std::optional<std::size_t> active_saver(const std::vector<SaverFile>& savers);

// The wait in whole minutes, 1 to 9999.
int wait_minutes();

// Stores the choice the platform's way: "SCRNSAVE.EXE" (the short path) and saving on, or the
// value removed and saving off for none; the wait in seconds. False when a value could not be
// stored.
bool store_choice(const SaverFile* saver, int minutes);

} // namespace lv::desk
