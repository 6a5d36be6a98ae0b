#pragma once
// Textures by full file path, shared by every sprite that shows the same picture.
#include <string>
#include <unordered_map>

namespace ge {

class Image;
class Texture2D;

class TextureCache {
  public:
    static TextureCache* getInstance();
    TextureCache() = default;
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;
    /// The cached texture of a picture file (found through the search paths), loading it on
    /// first use. Null when missing or undecodable (a warning is logged once per file).
    Texture2D* addImage(const std::string& file);
    /// Caches a texture made from an image under `key`.
    Texture2D* addImage(const Image* image, const std::string& key);
    Texture2D* getTextureForKey(const std::string& key) const;
    void removeTextureForKey(const std::string& key);
    /// Drops textures that only the cache still holds.
    void removeUnusedTextures();
    void removeAllTextures();
    size_t getTextureCount() const { return textures_.size(); }

  private:
    std::unordered_map<std::string, Texture2D*> textures_;
};

}  // namespace ge
