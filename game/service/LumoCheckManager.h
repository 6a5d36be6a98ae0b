#pragma once
// The check-in sent once at every start of the game; the reply is not read.
#include "engine/HttpClient.h"
#include "engine/SoleInstance.h"

namespace vg {

class LumoCheckManager : public ge::SoleInstance<LumoCheckManager> {
  public:
    virtual void onCheckHttp();
    void onResponseCallback_Check(const ge::HttpResponse& response);

  private:
    friend class ge::SoleInstance<LumoCheckManager>;
    LumoCheckManager() = default;
    virtual ~LumoCheckManager() = default;
};

}  // namespace vg
