#pragma once
// A node whose subtree can be drawn through a grid of tiles for grid effects: while a grid
// is set, the subtree is drawn into a window-sized picture that is then drawn as cols x rows
// tiles, each scaled about its own centre.
#include <vector>

#include "engine/Action.h"
#include "engine/Node.h"

namespace ge {

class RenderTexture;

class NodeGrid : public Node {
  public:
    GE_CREATE(NodeGrid)
    bool init() override;
    const char* getTypeName() const override { return "nodegrid"; }

    /// Starts drawing through `cols` x `rows` tiles, all at full size.
    void setGrid(int cols, int rows);
    /// Back to plain drawing.
    void clearGrid();
    bool hasGrid() const { return cols_ > 0; }
    int getGridCols() const { return cols_; }
    int getGridRows() const { return rows_; }
    /// Tile (col, row), col 0 at the left, row 0 at the bottom; 1 full size, 0 gone.
    void setTileScale(int col, int row, float scale);
    float getTileScale(int col, int row) const;

    using Node::visit;
    void visit(Renderer& renderer, const DrawContext& parent) override;

    NodeGrid() = default;

  protected:
    ~NodeGrid() override;

  private:
    RenderTexture* targetFor(const Size& points);
    void drawTiles(Renderer& renderer, RenderTexture* picture, const Size& points);

    int cols_ = 0, rows_ = 0;
    std::vector<float> scales_;
    RenderTexture* target_ = nullptr;
};

/// Cuts the target NodeGrid's drawing into cols x rows tiles that shrink away, starting at
/// the top-right corner and sweeping towards the bottom-left over `duration`. Each tile
/// starts shrinking by its distance from the top-right corner; all are gone at the end.
class TiledFadeOut : public ActionInterval {
  public:
    static TiledFadeOut* create(float duration, int cols = 8, int rows = 8);
    TiledFadeOut* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
    /// A tile's size at progress t (0..1) of the effect.
    static float tileScaleAt(int col, int row, int cols, int rows, float t);

    TiledFadeOut(int cols, int rows) : cols_(cols), rows_(rows) {}

  private:
    int cols_, rows_;
    NodeGrid* grid_ = nullptr;
};

}  // namespace ge
