#include "game/service/LumoRateUsManager.h"

#include <string>

#include "game/service/LumoADManager.h"
#include "game/service/LumoHttp.h"

namespace vg {

void LumoRateUsManager::onClickRateUsHttp() {
    LumoADManager* ad = LumoADManager::getInstance();
    const std::string body =
        LumoHttp::formBody({{"country", ad->getCountry()}, {"app_code", ad->getAppCode()}});
    LumoHttp::post("/v1/api/commentClick", body, "http_ClickRateUs",
                   [this](const ge::HttpResponse& r) { onResponseCallback_Click(r); });
}

void LumoRateUsManager::onResponseCallback_Click(const ge::HttpResponse&) {}

}  // namespace vg
