/*
 * Turns layout files into node trees and timeline actions over one cache of parsed definitions.
 * Both creators go through loadDefinition, which resolves the path, looks it up and parses on a
 * miss. The first load also registers purgeCache with the director.
 */
#include "engine/LayoutReader.h"

#include <unordered_map>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/LayoutBuilder.h"
#include "engine/LayoutParser.h"
#include "engine/Log.h"
#include "engine/Node.h"

namespace ge {

namespace {

std::unordered_map<std::string, std::shared_ptr<const LayoutDef>>& cache() {
    // Allocated once and never deleted, so the map stays usable while other statics are being
    // destroyed.
    static auto* parsed = new std::unordered_map<std::string, std::shared_ptr<const LayoutDef>>();
    return *parsed;
}

void registerPurgeHookOnce() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    Director::getInstance()->addPurgeHook([] { LayoutReader::purgeCache(); });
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
    registerPurgeHookOnce();
    std::string path = FileUtils::getInstance()->fullPathForFilename(file);
    if (path.empty()) {
        logWarning("layout not found: " + file);
        return nullptr;
    }
    // Keyed by resolved path, so two names that resolve to the same file share one entry.
    auto found = cache().find(path);
    if (found != cache().end()) return found->second;
    auto def = parseFile(file);
    // Failures are not stored, so a malformed file is parsed and warned about again on the next
    // request.
    if (def) cache()[path] = def;
    return def;
}

Node* LayoutReader::createNode(const std::string& file) {
    auto def = loadDefinition(file);
    return def ? LayoutBuilder::build(def->root) : nullptr;
}

TimelineAction* LayoutReader::createTimeline(const std::string& file) {
    auto def = loadDefinition(file);
    if (!def || !def->hasTimeline) return nullptr;
    // The action shares the cached definition, so a purge cannot pull it away mid-play.
    return TimelineAction::create(std::shared_ptr<const TimelineDef>(def, &def->timeline));
}

void LayoutReader::purgeCache() {
    // Drops only the cache's own references; a definition still shared by an action lives on.
    cache().clear();
}

size_t LayoutReader::getCachedCount() {
    return cache().size();
}

}  // namespace ge
