#pragma once

// Where the campaign map lies under the screen: its offset, kept inside the scroll borders, moved by dragging with
// momentum, by the arrow buttons and by tweens towards a place. Plain values, so tests can drive it tick by tick.
class TMapScroll
{
public:
    float x = 0; // map offset: screen position of the map picture's top-left corner
    float y = 0;
    float momentumX = 0;
    float momentumY = 0;

    // The offset may run from right to left horizontally and from bottom to top vertically (all <= 0 or so).
    void SetBorders(float left, float right, float top, float bottom);
    void Clamp();
    // The offset that puts a map point in the middle of a screen of that size, clamped.
    void CentreOn(float mapPointX, float mapPointY, int screenWidth, int screenHeight);
    // Starts an eased glide from the current offset to the target (clamped); 0.005 of the way in time per tick.
    void TweenTo(float targetX, float targetY);
    bool Tweening() const { return tweening; }
    void CancelTween() { tweening = false; }
    // The pointer dragged the map by (dx, dy) this tick; a fast drag leaves momentum behind.
    void Drag(int dx, int dy);
    // One tick without dragging: the tween advances, or the momentum carries the map on and dies away.
    void Step(float timeFactor);

private:
    float leftBorder = 0;
    float rightBorder = 0;
    float topBorder = 0;
    float bottomBorder = 0;
    bool tweening = false;
    float tweenTimer = 0;
    float startX = 0;
    float startY = 0;
    float targetX = 0;
    float targetY = 0;
};
