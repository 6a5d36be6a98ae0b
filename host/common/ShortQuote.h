#pragma once
// Quoting outside text in messages without letting a huge word flood the terminal or a log.
#include <string>

/// The text itself when short, else cut after `limit` bytes with the full length noted.
std::string cutShort(const std::string& text, size_t limit = 40);
/// The text in single quotes, cut after `limit` bytes with the full length noted.
std::string shortQuote(const std::string& text, size_t limit = 40);
