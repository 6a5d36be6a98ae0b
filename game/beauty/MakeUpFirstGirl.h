/*
 * Declares a girl with fixed layout, folders, lock names and looks; her constructor is private, so
 * callers share the one object that getInstance hands out as a pointer to const.
 */
#pragma once
// The girl of the makeup screen: pictures under "ss_2/".
#include "game/beauty/MakeUpGirl.h"

namespace vg {

class MakeUpFirstGirl : public MakeUpGirl {
  public:
    static const MakeUpFirstGirl* getInstance();

    std::string getLayoutFile() const override;
    std::string getLayerFolder(const std::string& layer) const override;
    std::vector<std::string> getLeavingPictures() const override;
    std::string getListFolder() const override;
    std::string getLockName(const MAKEUP_LIST_ROW& row) const override;
    const std::vector<MAKEUP_LOOK>& getLooks() const override;

  private:
    MakeUpFirstGirl() = default;
};

}  // namespace vg
