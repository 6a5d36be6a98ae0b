#include "game/service/LumoCheckManager.h"

#include <string>

#include "game/service/LumoADManager.h"
#include "game/service/LumoHttp.h"

namespace vg {

void LumoCheckManager::onCheckHttp() {
    LumoADManager* ad = LumoADManager::getInstance();
    const std::string body =
        LumoHttp::formBody({{"app_code", ad->getAppCode()}, {"app_bag", ad->getPackageId()}});
    LumoHttp::post("/v1/api/checkCode", body, "http_Check",
                   [this](const ge::HttpResponse& r) { onResponseCallback_Check(r); });
}

void LumoCheckManager::onResponseCallback_Check(const ge::HttpResponse&) {}

}  // namespace vg
