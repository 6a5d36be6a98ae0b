#pragma once
// The check-in sent once at every start of the game; the reply is not read.
#include "engine/HttpClient.h"

class LumoCheckManager {
  public:
    static LumoCheckManager* getInstance();
    virtual void onCheckHttp();
    void onResponseCallback_Check(const ge::HttpResponse& response);

  private:
    LumoCheckManager() = default;
    virtual ~LumoCheckManager() = default;
};
