#pragma once
// Base of the painter: picture caches, brush settings and the stamp list.
#include <string>
#include <vector>

#include "game/paint/DrawImageIcon.h"

namespace vg {

class DrawImageManager {
  public:
    virtual ~DrawImageManager();

    virtual ge::Image* getInitImage();
    virtual void setInitImage(ge::Image* image);
    virtual ge::Image* getDrawImage();
    virtual void setDrawImage(ge::Image* image);
    virtual bool getIsAuto();
    virtual void setIsAuto(bool on);
    virtual int getRadius();
    virtual void setRadius(int radius);
    virtual DRAWTYPE getDrawType();
    virtual void setDrawType(DRAWTYPE type);
    virtual int getDrawLockNum();
    virtual void setDrawLockNum(int num);

    /// The cached starting picture of that name, decoded on a miss (empty if undecodable).
    ge::Image* getInitImageIcon(const std::string& name);
    /// The cached source picture of that name, decoded on a miss.
    ge::Image* getDrawImageIcon(const std::string& name);

    std::vector<DrawRect>& getDrawRects() { return drawRects_; }
    bool getIsChanged() const { return changed_; }
    /// Pixels of the starting picture written since the last call (buffer rows from top).
    DrawDirtyRect takeDirtyRect();

  protected:
    DrawImageManager() = default;
    std::vector<DrawImageIcon>& getInitIcons() { return initIcons_; }
    /// Starts a pass: clears the changed flag.
    void beginPass() { changed_ = false; }
    /// Runs `rule(offset, rect)` for every pixel of every stamp the pass may change.
    template <class Rule>
    void forEachStampPixel(Rule rule);
    /// Runs `rule` on the single pixel (x, y) as part of `stamp` (its centre counts).
    template <class Rule>
    void paintPixel(Rule rule, const DrawRect& stamp, int x, int y);

  private:
    static ge::Image* findOrDecode(std::vector<DrawImageIcon>& cache, const std::string& name);
    template <class Rule>
    void paintRow(const DrawRect& rect, int y, int from, int to, Rule& rule);
    template <class Rule>
    void paintStamp(const DrawRect& rect, Rule& rule);
    template <class Rule>
    void paintColumns(size_t first, size_t end, Rule& rule);
    /// Stamps first .. first + count - 1 of the list, one pixel each in row y.
    template <class Rule>
    void paintColumnRun(int y, size_t first, size_t count, Rule& rule);
    static bool isColumnStrip(const DrawRect& r) { return !r.circle && r.left == r.right; }
    /// Half widths of the brush circle's rows by distance from its centre row (-1: row
    /// left empty); empty for brushes too big to keep a table for.
    const std::vector<int>& circleSpans();

    std::vector<DrawRect> drawRects_;
    std::vector<int> circleSpans_;
    long long circleSpansRadius_ = -1;
    std::vector<int> centerX_, centerY_;  // of the stamps in paintColumns, by list position
    std::vector<DrawImageIcon> initIcons_;
    std::vector<DrawImageIcon> drawIcons_;
    bool changed_ = false;
    DrawDirtyRect dirty_;
    ge::Image* initImage_ = nullptr;
    ge::Image* drawImage_ = nullptr;
    bool isAuto_ = false;
    int radius_ = 0;
    DRAWTYPE drawType_ = DRAW_COPY;
    int drawLockNum_ = 0;
};

}  // namespace vg

#include "game/paint/DrawImageManager.inl"
