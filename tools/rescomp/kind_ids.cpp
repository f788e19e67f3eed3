// ids <file>: the program's id list (see id_list.h). The lines after it may use its names.
#include "file_io.h"
#include "kinds.h"

namespace rescomp {

void compile_ids(const ManifestLine& line, KindContext& context) {
    if (line.fields.size() != 1)
        line.fail("expected: ids <id list>");
    if (!context.ids.file().empty())
        line.fail("a second id list (the first is " + context.ids.file() + ")");
    const auto path = context.resolve(line.fields[0]);
    context.output.add_dependency(path);
    context.ids = IdList::parse(read_file(path, &line), path.string());
}

} // namespace rescomp
