// A program's id list: one "NAME = number" per line, the single place where each of its
// resource, control and string ids gets its number. rescomp turns it into a header for the
// program's code and resolves the names where the manifest, the string tables and the dialog
// and menu files use them.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace rescomp {

class IdList {
public:
    // Blank lines and lines starting with '#' are skipped. A name is a C identifier and is
    // given once; a number is 0..65535 (two names may share one: control ids of two dialogs).
    // Throws CompileError ("file:line: message") on a fault.
    static IdList parse(const std::string& text, const std::string& file);

    std::optional<std::uint16_t> find(std::string_view name) const;
    bool empty() const { return m_ids.empty(); }
    // The file the list was read from, for messages ("" for an empty list).
    const std::string& file() const { return m_file; }

    // A C++ header with one constexpr int per name, in the list's order.
    std::string header(const std::string& list_name) const;

private:
    std::string m_file;
    std::map<std::string, std::uint16_t, std::less<>> m_ids;
    std::map<int, std::string> m_order; // line -> name
};

// True for a C identifier: a letter or '_' first, then letters, digits and '_'.
bool is_identifier(std::string_view text);

// The message for a name the list does not hold: 'unknown id "NAME" (not in <file>)'.
std::string unknown_id_message(std::string_view name, const IdList& ids);

} // namespace rescomp
