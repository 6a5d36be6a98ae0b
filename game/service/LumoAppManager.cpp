/*
 * Keeps the list of promoted apps in memory, with their icons, and turns a tap into a call to the
 * host with the app's URL. A list reply is parsed into records numbered by their place in it;
 * LumoAppView polls getIsLoadIdle and getAppList until they are there. Icons come one at a time:
 * downBusy_ and downUrl_ describe the download in flight, and notBefore_ holds back URLs that
 * failed. List and icon replies must pass LumoHttp::isGood before they are parsed or decoded.
 */
#include "game/service/LumoAppManager.h"

#include <cstdlib>
#include <new>
#include <utility>

#include <rapidjson/document.h>

#include "game/platform/SDKManager.h"
#include "game/service/LumoADManager.h"
#include "game/service/LumoHttp.h"

namespace vg {

namespace {

// A missing member or one of another type reads as empty, so one bad field does not cost the whole
// entry.
std::string stringMember(const rapidjson::Value& object, const char* name) {
    if (!object.IsObject()) return {};
    auto found = object.FindMember(name);
    if (found == object.MemberEnd() || !found->value.IsString()) return {};
    return std::string(found->value.GetString(), found->value.GetStringLength());
}

/// The "data"."apps" array, or null.
const rapidjson::Value* appsArray(const rapidjson::Document& doc) {
    if (!doc.IsObject()) return nullptr;
    auto data = doc.FindMember("data");
    if (data == doc.MemberEnd() || !data->value.IsObject()) return nullptr;
    auto apps = data->value.FindMember("apps");
    if (apps == data->value.MemberEnd() || !apps->value.IsArray()) return nullptr;
    // Points into doc, so it is valid only as long as the document lives.
    return &apps->value;
}

/// Decoded icon of sane size, or empty. The side cap is judged on the picture's header,
/// before the decoder makes any pixel memory.
std::shared_ptr<ge::Image> decodeIcon(const std::string& bytes) {
    ge::Image* image = new (std::nothrow) ge::Image();
    if (!image) return {};
    // Owned before decoding, so a failed decode releases the image too; release() takes the place
    // of delete.
    std::shared_ptr<ge::Image> held(image, [](ge::Image* i) { i->release(); });
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
    if (!image->initWithEncodedData(data, bytes.size(), LumoAppManager::kMaxIconSide)) return {};
    return held;
}

bool startsWith(const std::string& text, const char* prefix, size_t length) {
    return text.size() >= length && text.compare(0, length, prefix) == 0;
}

}  // namespace

// Does not check for a request already under way: callers must look at getIsLoadIdle first, as
// LumoAppView::decodeApp does.
void LumoAppManager::onLoadAppHttp() {
    loadIdle_ = false;
    const std::string body =
        LumoHttp::formBody({{"id", "10"}, {"country", getCountry()}, {"limit", "1000"}});
    LumoHttp::post("/v1/api/appList", body, "http_loadApp",
                   [this](const ge::HttpResponse& r) { onResponseCallback_Load(r); });
}

void LumoAppManager::onResponseCallback_Load(const ge::HttpResponse& response) {
    loadIdle_ = true;
    // Emptied before the check: after a bad reply the list stays empty, and LumoAppView asks again
    // at its next poll.
    apps_.clear();
    if (!LumoHttp::isGood(response, kMaxListBytes)) return;
    apps_ = parseAppList(response.body, LumoADManager::getInstance()->getPackageId());
}

std::vector<LUMOAPP_TYPE> LumoAppManager::parseAppList(const std::string& json,
                                                       const std::string& ownPackage) {
    std::vector<LUMOAPP_TYPE> list;
    rapidjson::Document doc;
    // Iterative: a reply of deeply nested brackets must not exhaust the stack.
    doc.Parse<rapidjson::kParseIterativeFlag>(json.c_str(), json.size());
    if (doc.HasParseError()) return list;
    const rapidjson::Value* apps = appsArray(doc);
    if (!apps) return list;
    for (rapidjson::SizeType i = 0; i < apps->Size(); ++i) {
        const rapidjson::Value& entry = (*apps)[i];
        if (!entry.IsObject()) continue;  // not an app at all; its place stays a gap
        LUMOAPP_TYPE app;
        app.app_bag = stringMember(entry, "app_bag");
        if (app.app_bag == ownPackage) continue;
        // Counted from the place in the reply: if the second of three entries is the game's own
        // package, the others keep ids 1 and 3.
        app.id = static_cast<int>(i) + 1;
        app.app_name = stringMember(entry, "app_name");
        app.app_url = stringMember(entry, "app_url");
        app.app_image = stringMember(entry, "app_image");
        list.push_back(std::move(app));
    }
    return list;
}

LUMOAPP_TYPE LumoAppManager::getApp(int id) {
    for (const LUMOAPP_TYPE& app : apps_) {
        if (app.id == id) return app;
    }
    return LUMOAPP_TYPE();
}

void LumoAppManager::clickApp(int id) {
    SDKManager::onOpenOther(getApp(id).app_url);
}

void LumoAppManager::onDownAppHttp(int id) {
    if (downBusy_) return;
    const LUMOAPP_TYPE app = getApp(id);
    // Keyed by URL rather than id, so the wait still fits the right icon after a new list has
    // renumbered the apps.
    auto wait = notBefore_.find(app.app_image);
    if (wait != notBefore_.end() && std::chrono::steady_clock::now() < wait->second) return;
    // Icon URLs come from the service: anything but http(s) is never fetched.
    downBusy_ = LumoHttp::get(app.app_image, std::to_string(id),
                              [this](const ge::HttpResponse& r) { onResponseCallback_Down(r); });
    // Remembered for the callback, which files a failed download under this URL.
    if (downBusy_) downUrl_ = app.app_image;
}

bool LumoAppManager::isIconRefused(int id) {
    auto wait = notBefore_.find(getApp(id).app_image);
    return wait != notBefore_.end() && wait->second == std::chrono::steady_clock::time_point::max();
}

void LumoAppManager::onResponseCallback_Down(const ge::HttpResponse& response) {
    downBusy_ = false;
    const std::string url = std::move(downUrl_);
    // A moved-from string has unspecified content, hence the explicit clear.
    downUrl_.clear();
    std::shared_ptr<ge::Image> image;
    if (LumoHttp::isGood(response, kMaxIconBytes)) image = decodeIcon(response.body);
    if (image) return storeIcon(std::atoi(response.tag.c_str()), image);
    // The views ask again every few frames: an icon that came and was refused (a reply cut
    // for its size included) would be downloaded for ever, and an unreachable one hammered.
    const bool replied = response.succeeded || response.status != 0;
    // A picture that came but could not be decoded bars its URL until clearAppList; status 0
    // without success allows another try after 15 s.
    notBefore_[url] = replied ? std::chrono::steady_clock::time_point::max()
                              : std::chrono::steady_clock::now() + kRetryPause;
}

// If the list was emptied during the download, no id matches and the icon is dropped.
void LumoAppManager::storeIcon(int id, const std::shared_ptr<ge::Image>& image) {
    for (LUMOAPP_TYPE& app : apps_) {
        if (app.id == id) app.image = image;
    }
}

void LumoAppManager::onClickAppHttp() {
    LumoADManager* ad = LumoADManager::getInstance();
    const std::string body =
        LumoHttp::formBody({{"country", ad->getCountry()}, {"app_code", ad->getAppCode()}});
    LumoHttp::post("/v1/api/moreClick", body, "http_ClickApp",
                   [this](const ge::HttpResponse& r) { onResponseCallback_Click(r); });
}

void LumoAppManager::onResponseCallback_Click(const ge::HttpResponse&) {}

void LumoAppManager::clearAppList() {
    apps_.clear();
    notBefore_.clear();
}

std::string LumoAppManager::getCountry() {
    if (country_.empty()) country_ = languageCodeFor(SDKManager::getLanguage());
    return country_;
}

// Later, longer matches override earlier ones. "zh-Hant-TW" first becomes zh-CN by its two
// letters, then zh-TW by its first seven characters; "pt-BR" has no two-letter pair and is set by
// the five-character step; a bare "pt" stays en-US.
std::string LumoAppManager::languageCodeFor(const std::string& language) {
    static const char* const twoLetter[][2] = {
        {"zh", "zh-CN"}, {"en", "en-US"}, {"ar", "ar-SA"}, {"fa", "fa-IR"}, {"fr", "fr-FR"},
        {"de", "de-DE"}, {"it", "it-IT"}, {"ja", "ja-JP"}, {"ko", "ko-KR"}, {"ro", "ro-RO"},
        {"es", "es-ES"}, {"th", "th-TH"}, {"tr", "tr-TR"}, {"ur", "ur-PK"}, {"vi", "vi-VN"},
        {"IN", "IN"},    {"RU", "RU"}};
    std::string code = "en-US";
    if (language.size() > 1) {
        for (const auto& pair : twoLetter) {
            if (startsWith(language, pair[0], 2)) code = pair[1];
        }
    }
    if (language.size() > 4) {
        for (const char* five : {"pt-BR", "pt-PT"}) {
            if (startsWith(language, five, 5)) code = five;
        }
    }
    if (language.size() > 6 && startsWith(language, "zh-Hant", 7)) code = "zh-TW";
    return code;
}

}  // namespace vg
