// Linked into every program of the layer (not through the archive, which would drop it), so
// that LoadLibrary("MPR.DLL") and LoadLibrary("PASSWORD.CPL") find their modules on the
// 95/98/ME family.
#include "dialog/screen_saver_password.h"

namespace {

const bool kPasswordModulesRegistered = [] {
    lv::dialog::register_password_modules();
    return true;
}();

} // namespace
