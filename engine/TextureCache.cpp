/*
 * Keeps loaded textures by key so that a picture is decoded and uploaded once. Loading by file
 * name resolves the full path and uses it as the key, so different names for one file share a
 * texture. The cache holds one reference to each entry; returned pointers are borrowed, and a
 * caller that keeps one must retain it.
 */
#include "engine/TextureCache.h"

#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/RunState.h"
#include "engine/Texture2D.h"

namespace ge {

TextureCache* TextureCache::getInstance() {
    return RunState::current().get<TextureCache>([] { return new TextureCache(); },
                                                 [](TextureCache* cache) { delete cache; });
}

TextureCache::~TextureCache() {
    removeAllTextures();
}

Texture2D* TextureCache::addImage(const std::string& file) {
    std::string path = FileUtils::getInstance()->fullPathForFilename(file);
    if (path.empty()) {
        logWarningOnce("picture not found: " + file);
        return nullptr;
    }
    if (Texture2D* known = getTextureForKey(path)) return known;
    Image* image = new Image();
    Texture2D* texture = nullptr;
    if (image->initWithFile(path)) texture = addImage(image, path);
    // The pixels have been uploaded by now, so the decoded image can go.
    image->release();
    if (!texture) logWarningOnce("picture cannot be decoded: " + file);
    return texture;
}

Texture2D* TextureCache::addImage(const Image* image, const std::string& key) {
    if (!image) return nullptr;
    Texture2D* texture = new Texture2D();
    if (!texture->initWithImage(image)) {
        texture->release();
        return nullptr;
    }
    // Done only after the new texture is ready, so a failed upload leaves the old entry in place.
    removeTextureForKey(key);
    textures_[key] = texture;  // the cache keeps the first reference
    return texture;
}

// Tries the key as given first, which finds textures stored under free names, then the full path
// it resolves to.
Texture2D* TextureCache::getTextureForKey(const std::string& key) const {
    auto it = textures_.find(key);
    if (it != textures_.end()) return it->second;
    std::string path = FileUtils::getInstance()->fullPathForFilename(key);
    if (path.empty() || path == key) return nullptr;
    it = textures_.find(path);
    return it == textures_.end() ? nullptr : it->second;
}

// Matches the stored key exactly, without resolving: a picture loaded by file name needs its full
// path here.
void TextureCache::removeTextureForKey(const std::string& key) {
    auto it = textures_.find(key);
    if (it == textures_.end()) return;
    it->second->release();
    textures_.erase(it);
}

void TextureCache::removeUnusedTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        // A count of 1 means only the cache still holds it.
        if (it->second->getReferenceCount() == 1) {
            it->second->release();
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::removeAllTextures() {
    for (auto& entry : textures_) entry.second->release();
    textures_.clear();
}

}  // namespace ge
