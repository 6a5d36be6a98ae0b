#pragma once
// Counts a tap on the rate-us button at the service; the reply is not read.
#include "engine/HttpClient.h"

class LumoRateUsManager {
  public:
    static LumoRateUsManager* getInstance();
    virtual void onClickRateUsHttp();
    void onResponseCallback_Click(const ge::HttpResponse& response);

  private:
    LumoRateUsManager() = default;
    virtual ~LumoRateUsManager() = default;
};
