#pragma once
// What the locks need of an item strip's cell: the (name, number) it is locked under. The
// cell class stands above the locks and implements this; the cell itself is a node.
#include <string>

namespace vg {

class LockIcon {
  public:
    virtual std::string getIconName() = 0;
    virtual int getIconNum() = 0;

  protected:
    ~LockIcon() = default;
};

}  // namespace vg
