/*
 * Turns a layout file into a parsed definition, then into a node tree or a timeline action. Both
 * creators go through loadDefinition, which resolves the path, looks in the run's cache and parses
 * only on a miss. Cached definitions are const and shared, so one parse serves any number of
 * trees.
 */
#include "engine/LayoutReader.h"

#include <unordered_map>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/LayoutBuilder.h"
#include "engine/LayoutParser.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/RunState.h"

namespace ge {

namespace {

using ParsedLayouts = std::unordered_map<std::string, std::shared_ptr<const LayoutDef>>;

// Parsed files by full path, for the run; the director's purge empties it.
ParsedLayouts& cache() {
    auto make = [] {
        Director::getInstance()->addPurgeHook([] { LayoutReader::purgeCache(); });
        return new ParsedLayouts();
    };
    return *RunState::current().get<ParsedLayouts>(make,
                                                   [](ParsedLayouts* parsed) { delete parsed; });
}

std::shared_ptr<const LayoutDef> parseFile(const std::string& file) {
    auto def = std::make_shared<LayoutDef>();
    std::string error;
    if (!LayoutParser::parse(FileUtils::getInstance()->getStringFromFile(file), *def, error)) {
        logWarning("layout " + file + " skipped: " + error);
        return nullptr;
    }
    return def;
}

}  // namespace

std::shared_ptr<const LayoutDef> LayoutReader::loadDefinition(const std::string& file) {
    std::string path = FileUtils::getInstance()->fullPathForFilename(file);
    if (path.empty()) {
        logWarning("layout not found: " + file);
        return nullptr;
    }
    // Keyed by the resolved path, so two names for one file share an entry.
    auto found = cache().find(path);
    if (found != cache().end()) return found->second;
    auto def = parseFile(file);
    // Failures are not stored, so a malformed file is parsed again, and warned about again, on the
    // next request.
    if (def) cache()[path] = def;
    return def;
}

Node* LayoutReader::createNode(const std::string& file) {
    auto def = loadDefinition(file);
    return def ? LayoutBuilder::build(def->root) : nullptr;
}

// The action gets an aliasing shared_ptr: it points at the timeline member but owns the whole
// LayoutDef.
TimelineAction* LayoutReader::createTimeline(const std::string& file) {
    auto def = loadDefinition(file);
    if (!def || !def->hasTimeline) return nullptr;
    // The action shares the cached definition, so a purge cannot pull it away mid-play.
    return TimelineAction::create(std::shared_ptr<const TimelineDef>(def, &def->timeline));
}

void LayoutReader::purgeCache() {
    cache().clear();
}

size_t LayoutReader::getCachedCount() {
    return cache().size();
}

}  // namespace ge
