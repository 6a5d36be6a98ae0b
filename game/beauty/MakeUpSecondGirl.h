#pragma once
// The second girl of her makeup screen: pictures under "ss_5nvhuazhuang/", lashes and
// lipstick in the partner's variant folder ("nv1" for partner 3, else "nv2"), read at each use.
#include "game/beauty/MakeUpGirl.h"

namespace vg {

class MakeUpSecondGirl : public MakeUpGirl {
  public:
    static const MakeUpSecondGirl* getInstance();
    /// "nv1" when the chosen partner is 3, "nv2" otherwise.
    static std::string getVariant();

    std::string getLayoutFile() const override;
    std::string getLayerFolder(const std::string& layer) const override;
    std::vector<std::string> getLeavingPictures() const override;
    std::string getListFolder() const override;
    std::string getLockName(const MAKEUP_LIST_ROW& row) const override;
    const std::vector<MAKEUP_LOOK>& getLooks() const override;

  private:
    MakeUpSecondGirl() = default;
};

}  // namespace vg
