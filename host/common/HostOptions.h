#pragma once
// Command-line options of the desktop host.
#include <string>

struct HostOptions {
    bool headless = false;
    std::string scriptFile;
    std::string outDir = ".";
    std::string dataDir;  ///< stored settings; empty: the user's data folder
    std::string resDir;   ///< built resource tree; empty: the default
    int width = 576;      ///< window size in points
    int height = 768;
    int safeAreaTop = 0;  ///< simulated notch, points
    int safeAreaRight = 0;
    int safeAreaBottom = 0;  ///< simulated home strip, points
    int safeAreaLeft = 0;
    std::string language;  ///< device language, e.g. "zh"; empty: from LANG
    std::string country;   ///< device country, e.g. "CN"; empty: from LANG
    bool parentalGate = true;
    bool showHelp = false;
    bool showVersion = false;
};

/// Parses argv: "--name value" or "--name=value". On error returns false and sets `error`.
bool parseHostOptions(int argc, char** argv, HostOptions& options, std::string& error);
/// The short synopsis printed after a bad option.
const char* hostUsage();
/// Every option with one sentence each, for --help.
const char* hostHelp();
/// Language and country from a locale text such as "pt_BR.UTF-8" ("pt", "BR").
void splitLocale(const std::string& locale, std::string& language, std::string& country);
