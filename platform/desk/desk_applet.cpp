#include "desk/desk_applet.h"

#include "desk/screen_saver_page.h"
#include "system/applets.h"

#include <cstdlib>
#include <string>

namespace lv::desk {

std::optional<int> run_applet_if_asked() {
    const char* named = std::getenv(applets::kAppletVariable);
    if (!named)
        return std::nullopt;
    const std::string applet = named;
    ::unsetenv(applets::kAppletVariable);
    if (applet == applets::kDisplayProperties)
        return run_display_properties();
    return 1;
}

} // namespace lv::desk
