#pragma once
// One cell of an item strip: the item picture on an optional background, its selection
// look and its lock badge.
#include <string>

#include "game/ads/LockIcon.h"
#include "game/shell/BaseView.h"

namespace vg {

class ListIconView : public BaseView, public LockIcon {
  public:
    GE_CREATE(ListIconView)

    virtual void onClick(ge::Vec2 location);
    virtual void onClick();
    int getIconNum() override;
    virtual void setIconNum(int num);
    virtual int getIconStyle();
    virtual void setIconStyle(int style);
    virtual ge::Node* getListView();
    virtual void setListView(ge::Node* list);
    virtual bool getIsClickEffect();
    virtual void setIsClickEffect(bool on);
    virtual std::string getFileName();
    virtual void setFileName(std::string file);
    std::string getIconName() override;
    virtual void setIconName(std::string name);

    /// Adds the item picture (named "icon" when it is the cell's first picture).
    void addFile(const std::string& file, float scale);
    void addBgFile(const std::string& file);
    /// Two pictures side by side in a (w, h) cell.
    void addMoreNode(ge::Node* first, ge::Node* second, float w, float h);
    /// Grey when selected, white otherwise (only with the click effect on).
    void onClickEffect(bool selected);

    ListIconView() = default;

  private:
    int iconNum_ = 0;
    int iconStyle_ = 0;
    ge::Node* listView_ = nullptr;
    bool isClickEffect_ = true;
    std::string fileName_;
    std::string iconName_;
};

}  // namespace vg
