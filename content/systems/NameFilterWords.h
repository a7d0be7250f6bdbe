#pragma once
// The word list of the user-name filter and the names let through without it.
#include <string>
#include <vector>

namespace content {

/// Lower case; a name containing any of them is refused.
const std::vector<std::string>& nameFilterWords();
/// Lower case; short names and names that merely contain a listed word.
const std::vector<std::u16string>& whiteListedNames();

} // namespace content
