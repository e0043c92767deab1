// WebLink: the check a link must pass before the device hands it to the system: a
// well-formed http or https address.
#pragma once

#include <string_view>

namespace WebLink {
/// True for a well-formed absolute http:// or https:// link with a host; false for anything
/// else (other schemes, missing host, spaces or control characters, and so on).
bool IsOpenable(std::string_view url);
}  // namespace WebLink
