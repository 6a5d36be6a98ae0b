/*
 * Opens TrueType and bitmap fonts and caches them by resolved path, so labels can ask again on
 * each rebuild. TrueType fonts sit in a process-wide map keyed by path and size, while bitmap
 * fonts sit in a map held by the current RunState and retain their page textures until destroyed.
 * Both caches keep failures as null, and callers borrow the pointers without closing or deleting
 * them.
 */
#include "engine/LabelFonts.h"

#include <SDL_ttf.h>

#include <map>
#include <memory>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/RunState.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"

#ifndef GE_DEFAULT_FONT
// A build can define its own path before this point.
#define GE_DEFAULT_FONT "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
#endif

namespace ge {

namespace {

// Keeps the slash, so a file name can be appended directly: "fonts/a.fnt" gives "fonts/", and
// "a.fnt" gives an empty string.
std::string folderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::unique_ptr<LoadedBMFont> readBMFont(const std::string& file) {
    FileUtils* files = FileUtils::getInstance();
    std::string path = files->fullPathForFilename(file);
    auto loaded = std::make_unique<LoadedBMFont>();
    if (path.empty() || !loaded->font.parse(files->getStringFromFile(file))) {
        logWarning("bitmap font missing or malformed: " + file);
        return nullptr;
    }
    // Page numbers run from 0, and the first empty name ends the list.
    for (int page = 0; !loaded->font.getPageFile(page).empty(); ++page) {
        // Page pictures sit beside the .fnt; its name may be relative to a search path.
        std::string picture = folderOf(file) + loaded->font.getPageFile(page);
        if (!files->isFileExist(picture)) picture = folderOf(path) + loaded->font.getPageFile(page);
        Texture2D* texture = TextureCache::getInstance()->addImage(picture);
        if (texture) texture->retain();
        // A page that failed to load is stored as null, so later pages keep their numbers and
        // glyphs still find them.
        loaded->pages.push_back(texture);
    }
    return loaded;
}

using LoadedBMFonts = std::map<std::string, std::unique_ptr<LoadedBMFont>>;

}  // namespace

LoadedBMFont::~LoadedBMFont() {
    for (Texture2D* page : pages) {
        if (page) page->release();
    }
}

TTF_Font* LabelFonts::openTTF(const std::string& file, int size) {
    // Open for the whole run, like the textures they draw into.
    static auto& fonts = *new std::map<std::pair<std::string, int>, TTF_Font*>();
    if (!TTF_WasInit() && TTF_Init() != 0) return nullptr;
    // The default font goes through the lookup too, so whoever records reads sees it.
    std::string path =
        FileUtils::getInstance()->fullPathForFilename(file.empty() ? GE_DEFAULT_FONT : file);
    if (path.empty() && file.empty()) path = GE_DEFAULT_FONT;
    auto key = std::make_pair(path, size);
    auto found = fonts.find(key);
    if (found != fonts.end()) return found->second;
    TTF_Font* font = path.empty() ? nullptr : TTF_OpenFont(path.c_str(), size);
    if (!font) logWarningOnce("font not usable: " + (file.empty() ? path : file));
    // A null is remembered too, so a bad font is not opened again.
    fonts[key] = font;
    return font;
}

const LoadedBMFont* LabelFonts::loadBMFont(const std::string& file) {
    LoadedBMFonts& fonts = *RunState::current().get<LoadedBMFonts>(
        [] { return new LoadedBMFonts(); }, [](LoadedBMFonts* loaded) { delete loaded; });
    std::string key = FileUtils::getInstance()->fullPathForFilename(file);
    if (key.empty()) {
        logWarningOnce("bitmap font not found: " + file);
        return nullptr;
    }
    auto found = fonts.find(key);
    if (found != fonts.end()) return found->second.get();
    // The entry is made before reading, so a failed read stays as null and later calls return it
    // without parsing again.
    auto& slot = fonts[key];
    slot = readBMFont(file);
    return slot.get();
}

}  // namespace ge
