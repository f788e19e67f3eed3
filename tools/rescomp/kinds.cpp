#include "kinds.h"

namespace rescomp {

namespace {

constexpr ResourceKind kKinds[] = {
    {"ids", "<id list>", compile_ids},
    {"strings", "<en|ja|ko> <string file>", compile_strings},
    {"binary", "<type> <name or id> <file>", compile_binary},
    {"bitmap", "<name or id> <file.bmp>", compile_bitmap},
    {"icon", "<name or id> <24-bit file.bmp>", compile_icon},
    {"dialog", "<en|ja|ko> <name or id> <dialog file>", compile_dialog},
    {"menu", "<en|ja|ko> <name or id> <menu file>", compile_menu},
};

} // namespace

std::filesystem::path KindContext::resolve(const std::string& path) const {
    const std::filesystem::path given(path);
    return (given.is_absolute() ? given : manifest_folder / given).lexically_normal();
}

ResourceId KindContext::resource_id(const ManifestLine& line, const std::string& token,
                                    const char* what) const {
    if (token.size() > 1 && token[0] == '#' && is_identifier(std::string_view(token).substr(1))) {
        const auto listed = ids.find(std::string_view(token).substr(1));
        if (!listed)
            line.fail(unknown_id_message(token.substr(1), ids));
        if (*listed == 0)
            line.fail(std::string("bad ") + what + " \"" + token + "\" (ids are 1..65535)");
        return ResourceId{*listed, {}};
    }
    const auto parsed = parse_resource_id(token);
    if (!parsed)
        line.fail(std::string("bad ") + what + " \"" + token + "\"");
    return *parsed;
}

const ResourceKind* find_kind(std::string_view keyword) {
    for (const ResourceKind& kind : kKinds) {
        if (kind.keyword == keyword)
            return &kind;
    }
    return nullptr;
}

} // namespace rescomp
