#pragma once
// Counts the popups that entered the stage since the last screen switch; their touch
// priority grows with the count.
class SUIManager {
  public:
    static SUIManager* getInstance();
    virtual int getSUIView_index() { return index_; }
    virtual void setSUIView_index(int index) { index_ = index; }

  private:
    SUIManager() = default;
    virtual ~SUIManager() = default;
    int index_ = 0;
};
