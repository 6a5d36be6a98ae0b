/*
 * Reads an art folder into three maps and then answers lookups from them by name. `load` comes
 * first: it walks the folder for SVG fragments, then reads the views and the palettes, and stops
 * at whichever of those two text files cannot be opened. The lookups hand out pointers into the
 * maps, so the library must outlive their users, and an unknown name gives null.
 */
#include "ArtLibrary.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

Params parseHeader(const std::string& line) {
    Params header;
    std::stringstream ss(line);
    std::string tok;
    while (ss >> tok) {
        // The first '=' splits the token, so a value may hold further ones; a token without '=' is
        // dropped.
        size_t eq = tok.find('=');
        if (eq != std::string::npos) header[tok.substr(0, eq)] = tok.substr(eq + 1);
    }
    return header;
}

// Calls `take` with each line of a data file that is not blank or a '#' comment.
template <class Take>
bool forEachDataLine(const std::string& path, std::string& error, Take take) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::stringstream ss(line);
        take(ss);
    }
    return true;
}

}  // namespace

bool ArtLibrary::load(const std::string& artDir, std::string& error) {
    for (const auto& entry : fs::recursive_directory_iterator(artDir)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".svg") continue;
        // The key is the path below the art folder without its extension: "dress/back.svg" becomes
        // "dress/back".
        std::string rel = fs::relative(entry.path(), artDir).replace_extension("").string();
        std::string text = readFile(entry.path());
        ArtFragment frag;
        if (text.rfind("<!--@", 0) == 0) {
            size_t end = text.find("-->");
            // 5 is the length of the opening mark, and the 3 below steps over "-->", so the header
            // never reaches the drawing.
            frag.header = parseHeader(text.substr(5, end - 5));
            text = text.substr(end + 3);
        }
        frag.body = text;
        fragments_[rel] = frag;
    }
    return loadViews(artDir + "/views.txt", error) && loadPalettes(artDir + "/palettes.txt", error);
}

bool ArtLibrary::loadViews(const std::string& path, std::string& error) {
    return forEachDataLine(path, error, [this](std::stringstream& ss) {
        std::string name;
        ArtView v;
        // A line counts when the name and six numbers all parse; otherwise it is skipped without
        // an error.
        if (ss >> name >> v.x >> v.y >> v.w >> v.h >> v.width >> v.height) views_[name] = v;
    });
}

bool ArtLibrary::loadPalettes(const std::string& path, std::string& error) {
    return forEachDataLine(path, error, [this](std::stringstream& ss) {
        std::string name, c;
        ss >> name;
        while (ss >> c) palettes_[name].push_back(c);
    });
}

const ArtFragment* ArtLibrary::fragment(const std::string& name) const {
    auto it = fragments_.find(name);
    return it == fragments_.end() ? nullptr : &it->second;
}

const ArtView* ArtLibrary::view(const std::string& name) const {
    auto it = views_.find(name);
    return it == views_.end() ? nullptr : &it->second;
}

const std::vector<std::string>* ArtLibrary::palette(const std::string& name) const {
    auto it = palettes_.find(name);
    return it == palettes_.end() ? nullptr : &it->second;
}
