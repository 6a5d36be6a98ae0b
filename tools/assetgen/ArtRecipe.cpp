/*
 * Composes an SVG document for one manifest item. `build` copies the item, lets `addWords` put
 * translated text into the copy, looks up the view and then has `drawLayers` fill the background
 * and the main layers. For each fragment, `layerParams` gathers the template values: the header
 * rules with the line's overrides choose colours, cut and pattern from a number. Failures come
 * back as false with a message in `error`, and `job.svg` is set only at the end of a successful
 * build.
 */
#include "ArtRecipe.h"

#include <sstream>

#include "Colour.h"
#include "TextWriters.h"

namespace {

// A missing or empty value gives the fallback; other values must begin with a number, because
// `std::stoi` throws when it finds none.
int intParam(const Params& p, const std::string& key, int fallback) {
    auto it = p.find(key);
    return it == p.end() || it->second.empty() ? fallback : std::stoi(it->second);
}

std::string param(const Params& p, const std::string& key, const std::string& fallback) {
    auto it = p.find(key);
    return it == p.end() ? fallback : it->second;
}

// C++ keeps the sign in `%`, so the extra `+ m` brings negative values into 0..m-1: wrap(-1, 5) is
// (-1 + 5) % 5 = 4. A size of zero or less gives 0 instead of dividing by it.
int wrap(int v, int m) {
    return m <= 0 ? 0 : ((v % m) + m) % m;
}

// A header "only=15,16" limits a fragment to those item numbers (a dress back part).
bool drawnFor(const ArtFragment& frag, int number) {
    auto it = frag.header.find("only");
    if (it == frag.header.end()) return true;
    std::stringstream ss(it->second);
    std::string v;
    while (std::getline(ss, v, ',')) {
        if (std::stoi(v) == number) return true;
    }
    return false;
}

}  // namespace

// The rules of a fragment's header, with the manifest line's overrides (e.g. a brush tip
// that must match the colour of the layer it paints).
Params ArtRecipe::rulesFor(const ArtFragment& frag, const ManifestItem& item) const {
    // Works on a copy, so an override lasts for this item and the library's header stays as
    // loaded. Keys outside the list below, such as "patoff", can be set by the header alone.
    Params h = frag.header;
    for (const char* key : {"pal", "hue", "off", "cvar", "cuts", "cutvar", "pats"}) {
        auto it = item.params.find(key);
        if (it != item.params.end()) h[key] = it->second;
    }
    return h;
}

// The number a rule reads: the item number, or another variable of the line ("cutvar=p").
int ArtRecipe::ruleValue(const Params& rules, const std::string& key, const ManifestItem& item,
                         int number) const {
    std::string var = param(rules, key, "n");
    if (var == "n") return number;
    auto it = item.vars.find(var);
    // Family variables are tried first, then the line's parameters; if neither has the name, the
    // item number stands in.
    return it != item.vars.end() ? it->second : intParam(item.params, var, number);
}

void ArtRecipe::addColours(Params& p, const Params& rules, const ManifestItem& item,
                           int number) const {
    const auto* pal = lib_.palette(param(rules, "pal", "pastel"));
    int size = pal ? static_cast<int>(pal->size()) : 0;
    // "hue" is the step through the palette per item: with 12 colours, number 3 and the default
    // step 5, 15 wraps to index 3. "off" moves a whole fragment and "shift" a single manifest
    // line.
    int idx = wrap(ruleValue(rules, "cvar", item, number) * intParam(rules, "hue", 5) +
                       intParam(rules, "off", 0) + intParam(item.params, "shift", 0),
                   size);
    // An unknown or empty palette falls back to a fixed pink, which both colour sets then share.
    Colour c = size ? Colour::parse((*pal)[idx]) : Colour{1, 0.7, 0.8};
    // The second colour lies just past halfway round the palette: index 3 of 12 gives 3 + 6 + 1 =
    // 10. A palette of one colour wraps back to itself.
    Colour c2 = size ? Colour::parse((*pal)[wrap(idx + size / 2 + 1, size)]) : c;
    p["c"] = c.hex();
    p["d"] = c.darker(0.45).hex();
    p["l"] = c.lighter(0.5).hex();
    p["c2"] = c2.hex();
    p["d2"] = c2.darker(0.45).hex();
    p["l2"] = c2.lighter(0.5).hex();
}

void ArtRecipe::addCutAndPattern(Params& p, const Params& rules, const ManifestItem& item,
                                 int number) const {
    int cuts = intParam(rules, "cuts", 1);
    // Cuts count from 1, hence the -1 and +1 around the wrap: with 3 cuts, number 4 gives wrap(3,
    // 3) + 1 = 1.
    int cut = wrap(ruleValue(rules, "cutvar", item, number) - 1, cuts) + 1;
    p["cut"] = std::to_string(cut);
    // Besides the number, a key naming the chosen cut is set, for example "cut2", and the keys of
    // the other cuts stay absent.
    p["cut" + std::to_string(cut)] = "1";
    int pats = intParam(rules, "pats", 0);
    // The pattern moves on after a full round of cuts, so neighbours differ in cut first. With 3
    // cuts and 4 patterns, numbers 1 to 3 get pattern 0 and 4 to 6 get pattern 1; pattern 0 means
    // no pattern fill.
    int pat = pats ? wrap((number - 1) / cuts + intParam(rules, "patoff", 0), pats) : 0;
    p["pat"] = pat ? "url(#pat" + std::to_string(pat) + ")" : "none";
    p["pat" + std::to_string(pat)] = "1";
}

// The order of the writes is the order of precedence, later ones replacing earlier ones. "n"
// follows the variables so that a layer's own "@" number replaces the family's.
Params ArtRecipe::layerParams(const ArtFragment& frag, const ManifestItem& item, int number) const {
    Params p;
    for (const auto& [k, v] : item.vars) p[k] = std::to_string(v);
    p["n"] = std::to_string(number);
    Params rules = rulesFor(frag, item);
    addColours(p, rules, item, number);
    addCutAndPattern(p, rules, item, number);
    for (const auto& [k, v] : item.params) p[k] = v;  // explicit values of the line win
    return p;
}

// Appends the '+' separated layers to `out` in list order, so later ones paint over earlier ones.
// An empty list draws nothing and succeeds.
bool ArtRecipe::drawLayers(const std::string& list, const ManifestItem& item, std::string& out,
                           std::string& error) const {
    std::stringstream ss(list);
    std::string layer;
    // The item number: the family's {n}, else a fixed "num=" of the line.
    int base = item.vars.count("n") ? item.vars.at("n") : intParam(item.params, "num", 1);
    while (std::getline(ss, layer, '+')) {
        int number = base;
        size_t at = layer.find('@');
        if (at != std::string::npos) {
            // "hat@3" draws fragment "hat" as number 3 whatever the item's number is; the suffix
            // has to go before the lookup.
            number = std::stoi(layer.substr(at + 1));
            layer.resize(at);
        }
        const ArtFragment* frag = lib_.fragment(layer);
        if (!frag) {
            error = "unknown art fragment " + layer;
            return false;
        }
        // A fragment not meant for this number is left out quietly, whereas an unknown name is an
        // error.
        if (!drawnFor(*frag, number)) continue;
        out += "<g>" + TemplateText::fill(frag->body, layerParams(*frag, item, number)) + "</g>\n";
    }
    return true;
}

// "word=<text id>" draws that text of the table in the language "lang=<name>", or in the
// language numbered by a variable ("langvar=n", counted from 1 in the table's order), with
// a font family that has its letters ({{text}}, {{font}}).
bool ArtRecipe::addWords(ManifestItem& item, std::string& error) const {
    std::string id = param(item.params, "word", "");
    if (id.empty()) return true;
    std::string lang = param(item.params, "lang", "");
    std::string var = param(item.params, "langvar", "");
    if (!words_) {
        error = item.name + ": no translation table for word " + id;
        return false;
    }
    if (!var.empty()) {
        auto it = item.vars.find(var);
        // A variable the item lacks becomes 0, which the range check below reports, since
        // languages count from 1.
        int index = it == item.vars.end() ? 0 : it->second;
        const auto& langs = words_->languages();
        if (index < 1 || index > static_cast<int>(langs.size())) {
            error = item.name + ": no language number " + std::to_string(index);
            return false;
        }
        lang = langs[index - 1];
    }
    std::string text;
    if (!words_->say(id, lang, text)) {
        error = item.name + ": no text " + id + " in language '" + lang + "'";
        return false;
    }
    // The text ends up inside SVG markup, so it is escaped here. As parameters, both values reach
    // the templates through `layerParams`.
    item.params["text"] = TextWriters::escape(text);
    item.params["font"] = words_->fontFor(lang);
    return true;
}

bool ArtRecipe::build(const ManifestItem& source, SvgJob& job, std::string& error) const {
    // `addWords` adds parameters, so it needs a copy of the caller's item.
    ManifestItem item = source;
    if (!addWords(item, error)) return false;
    const ArtView* view = lib_.view(param(item.params, "view", ""));
    if (!view) {
        error = item.name + ": unknown view " + param(item.params, "view", "");
        return false;
    }
    job.width = view->width;
    job.height = view->height;
    std::ostringstream svg;
    svg << "<svg xmlns='http://www.w3.org/2000/svg' width='" << job.width << "' height='"
        << job.height << "' viewBox='0 0 " << job.width << " " << job.height << "'>\n";
    // Deliberately blank pictures: starting pictures of painted layers and item number 0.
    bool blank =
        param(item.params, "blank", "") == "1" || (param(item.params, "zero", "") == "blank" &&
                                                   item.vars.count("n") && item.vars.at("n") == 0);
    // A blank item still needs a valid view for its size, but its layer lists are not looked at.
    if (!blank) {
        std::string bg, body;
        // The shared definitions go in as they are, without template filling.
        if (const ArtFragment* defs = lib_.fragment("defs")) svg << defs->body;
        if (!drawLayers(param(item.params, "bg", ""), item, bg, error)) return false;
        if (!drawLayers(param(item.params, "layers", ""), item, body, error)) return false;
        // One scale for both axes keeps the proportions, and the spare room is split evenly. A 100
        // by 50 view in a 200 by 200 picture gets scale 2, tx 0 and ty 50.
        double s = std::min(job.width / view->w, job.height / view->h);
        double tx = (job.width - view->w * s) / 2, ty = (job.height - view->h * s) / 2;
        // An item drawn on a card (list icons) stays inside the card's rounded frame.
        bool card = !bg.empty() || param(item.params, "clip", "") == "1";
        // The frame is inset 9 pixels on each side, hence the 18 taken off width and height.
        if (card) {
            svg << "<clipPath id='cardclip'><rect x='9' y='9' width='" << job.width - 18
                << "' height='" << job.height - 18 << "' rx='18'/></clipPath>\n";
        }
        // The background is placed in picture pixels, outside the clip and the scaling. For the
        // body the transforms act from right to left: the view's corner moves to the origin, then
        // comes the scale, then the centring.
        svg << bg << (card ? "<g clip-path='url(#cardclip)'>" : "<g>") << "<g transform='translate("
            << tx << " " << ty << ") scale(" << s << ") translate(" << -view->x << " " << -view->y
            << ")'>\n"
            << body << "</g></g>\n";
    }
    svg << "</svg>\n";
    job.svg = svg.str();
    return true;
}
