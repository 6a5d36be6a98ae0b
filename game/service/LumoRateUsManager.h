#pragma once
// Counts a tap on the rate-us button at the service; the reply is not read.
#include "engine/HttpClient.h"
#include "engine/SoleInstance.h"

namespace vg {

class LumoRateUsManager : public ge::SoleInstance<LumoRateUsManager> {
  public:
    virtual void onClickRateUsHttp();
    void onResponseCallback_Click(const ge::HttpResponse& response);

  private:
    friend class ge::SoleInstance<LumoRateUsManager>;
    LumoRateUsManager() = default;
    virtual ~LumoRateUsManager() = default;
};

}  // namespace vg
