/*
 * Turns a line-based text list into items. load skips blank lines and # comments and hands the
 * others to parseLine, which reads a pattern, its variables, a recipe and parameters, in that
 * order. The variables' values are multiplied out, and each combination becomes one item. Reading
 * stops at the first refused line, but items from earlier lines stay in the list, and a second
 * load adds to them.
 */
#include "Manifest.h"

#include <fstream>
#include <sstream>

namespace {

struct VarSpec {
    std::string name;
    std::vector<int> values;
};

// Wants a one-letter name, '=' and a digit, so n=1-16 passes and a recipe word such as art does
// not.
bool isVarSpec(const std::string& tok) {
    return tok.size() >= 3 && tok[1] == '=' && std::isalpha(static_cast<unsigned char>(tok[0])) &&
           std::isdigit(static_cast<unsigned char>(tok[2]));
}

// A dash gives a range with both ends included: 1-3 becomes 1, 2, 3. A backward range such as 5-2
// adds no values and is refused.
bool parseVar(const std::string& tok, VarSpec& var) {
    var.name = tok.substr(0, 1);
    std::string rest = tok.substr(2);
    size_t dash = rest.find('-');
    if (dash != std::string::npos) {
        int a = std::stoi(rest.substr(0, dash)), b = std::stoi(rest.substr(dash + 1));
        for (int i = a; i <= b; ++i) var.values.push_back(i);
        return a <= b;
    }
    std::stringstream ss(rest);
    std::string v;
    while (std::getline(ss, v, ',')) var.values.push_back(std::stoi(v));
    return !var.values.empty();
}

std::string substitute(std::string text, const std::map<std::string, int>& vars) {
    for (const auto& [k, v] : vars) {
        std::string key = "{" + k + "}";
        // Searching again from the start ends because the digits put in hold no braces.
        for (size_t p = text.find(key); p != std::string::npos; p = text.find(key)) {
            text.replace(p, key.size(), std::to_string(v));
        }
    }
    return text;
}

}  // namespace

bool Manifest::load(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    std::string text;
    int line = 0;
    while (std::getline(in, text)) {
        ++line;
        size_t first = text.find_first_not_of(" \t\r");
        if (first == std::string::npos || text[first] == '#') continue;  // blank or comment
        if (!parseLine(text, line, error)) return false;
    }
    return true;
}

bool Manifest::parseLine(const std::string& text, int line, std::string& error) {
    std::stringstream ss(text);
    std::string pattern, tok, recipe;
    ss >> pattern;
    std::vector<VarSpec> vars;
    std::map<std::string, std::string> params;
    while (ss >> tok) {
        VarSpec var;
        // Position decides the meaning: n=3 before the recipe is a variable, after it a parameter.
        if (recipe.empty() && isVarSpec(tok)) {
            // Stopping here leaves recipe empty, so the check after the loop refuses the line.
            if (!parseVar(tok, var)) break;
            vars.push_back(var);
        } else if (recipe.empty()) {
            recipe = tok;
        } else {
            size_t eq = tok.find('=');
            // A bare word becomes a flag with the value "1"; otherwise the first '=' splits, so a
            // value may hold more of them.
            params[tok.substr(0, eq)] = eq == std::string::npos ? "1" : tok.substr(eq + 1);
        }
    }
    if (recipe.empty()) {
        error = "line " + std::to_string(line) + ": no recipe";
        return false;
    }
    // Expand the cross product of every variable.
    std::vector<std::map<std::string, int>> combos(1);
    // combos starts with one empty map, so a line without variables still makes one item. With
    // n=1-2 and m=1,2,3 it grows to 2 and then 6, the last variable changing fastest.
    for (const VarSpec& var : vars) {
        std::vector<std::map<std::string, int>> next;
        for (const auto& c : combos) {
            for (int v : var.values) {
                auto copy = c;
                copy[var.name] = v;
                next.push_back(copy);
            }
        }
        combos.swap(next);
    }
    for (const auto& c : combos) {
        ManifestItem item;
        item.name = substitute(pattern, c);
        item.recipe = recipe;
        item.vars = c;
        item.line = line;
        for (const auto& [k, v] : params) item.params[substitute(k, c)] = substitute(v, c);
        items_.push_back(item);
    }
    return true;
}
