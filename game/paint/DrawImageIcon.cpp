/*
 * Grows an inclusive rectangle around added pixels or rectangles.
 */
#include "game/paint/DrawImageIcon.h"

void DrawDirtyRect::add(int column, int row) {
    // Comparing instead would keep column 0: adding 5 to 0..-1 would give 0..5.
    if (isEmpty()) {
        left = right = column;
        top = bottom = row;
        return;
    }
    if (column < left) left = column;
    if (column > right) right = column;
    if (row < top) top = row;
    if (row > bottom) bottom = row;
}

void DrawDirtyRect::add(const DrawDirtyRect& other) {
    if (other.isEmpty()) return;
    add(other.left, other.top);
    add(other.right, other.bottom);
}
