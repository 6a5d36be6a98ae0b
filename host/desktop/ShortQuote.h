#pragma once
// Quoting outside text in messages without letting a huge word flood the terminal or a log.
#include <string>

/// The text in single quotes, cut after `limit` bytes with the full length noted.
std::string shortQuote(const std::string& text, size_t limit = 40);
