#pragma once
// Text tables whose columns are aligned with blanks: every column but the last is as wide as its longest
// cell (in code points) plus 2; the last cell of a line is written as it is.
#include <ostream>
#include <string>
#include <vector>

namespace matchloom {

using TableRow = std::vector<std::string>;

void WriteTable(std::ostream& out, const std::vector<TableRow>& rows);

}  // namespace matchloom
