// The resource kinds a manifest line can name. Each kind lives in its own kind_<name>.cpp
// and is listed once in kinds.cpp.
#pragma once

#include "generated_source.h"
#include "id_list.h"
#include "manifest.h"

#include <filesystem>
#include <string_view>

namespace rescomp {

struct KindContext {
    GeneratedSource& output;
    std::filesystem::path manifest_folder; // relative paths in the manifest start here
    IdList ids = {};                       // the program's id list, from its "ids" line

    std::filesystem::path resolve(const std::string& path) const;
    // A manifest's resource type or name: "130", "#130", "#NAME" (a name from the id list;
    // refused when the list lacks it) or a text name. Fails the line when it is none of these.
    ResourceId resource_id(const ManifestLine& line, const std::string& token,
                           const char* what) const;
};

using KindCompiler = void (*)(const ManifestLine& line, KindContext& context);

struct ResourceKind {
    std::string_view keyword;
    std::string_view usage; // the fields after the keyword, for error messages
    KindCompiler compile;
};

// Returns nullptr for an unknown keyword.
const ResourceKind* find_kind(std::string_view keyword);

void compile_ids(const ManifestLine& line, KindContext& context);
void compile_strings(const ManifestLine& line, KindContext& context);
void compile_binary(const ManifestLine& line, KindContext& context);
void compile_bitmap(const ManifestLine& line, KindContext& context);
void compile_icon(const ManifestLine& line, KindContext& context);
void compile_dialog(const ManifestLine& line, KindContext& context);
void compile_menu(const ManifestLine& line, KindContext& context);

} // namespace rescomp
