// MessageText: how a value that came from outside (an argument, a file name, a word read from
// a file, a configured setting) is shown in one of our messages on the terminal: on one line,
// with every control character written as \xNN, so that it can neither start a line of its own
// nor move the cursor or paint the terminal, and cut when it is long. The programs' messages
// (tarneeb, tarneeb-sim) all show outside values this way.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace MessageText {

/// The value in double quotes: control characters (C0, DEL and the C1 range U+0080 to U+009F,
/// CSI among them), quotes and backslashes written as \xNN, and cut after `shown` bytes (never
/// in the middle of a UTF-8 letter) with "..." after it.
std::string Quoted(std::string_view value, std::size_t shown = 120);

/// The same without the quotes, for a file name at the head of a message ("deals.txt:3: ..."):
/// control characters and backslashes written as \xNN, cut after `shown` bytes with "...".
std::string Escaped(std::string_view value, std::size_t shown = 120);

}  // namespace MessageText
