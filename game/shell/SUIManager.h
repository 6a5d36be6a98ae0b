#pragma once
// Counts the popups that entered the stage since the last screen switch; their touch
// priority grows with the count.
#include "engine/SoleInstance.h"

namespace vg {

class SUIManager : public ge::SoleInstance<SUIManager> {
  public:
    virtual int getSUIView_index() { return index_; }
    virtual void setSUIView_index(int index) { index_ = index; }

  private:
    friend class ge::SoleInstance<SUIManager>;
    SUIManager() = default;
    virtual ~SUIManager() = default;
    int index_ = 0;
};

}  // namespace vg
